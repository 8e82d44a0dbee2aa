#pragma once
// The XML the export writes: the field names as the first record, then one record per row, values in
// their canonical forms and nulls marked as such.

#include "exchange/Reader.h"

#include <QFile>
#include <QXmlStreamReader>

namespace exchange {

class XmlReader : public Reader {
public:
    explicit XmlReader(const QString& path); // throws ExchangeError
    bool next(QVariantList& cells) override;
    qint64 rowNumber() const override { return row_; }
    bool canonical() const override { return true; }

private:
    [[noreturn]] void fail(const QString& why) const;
    QFile file_;
    QXmlStreamReader xml_;
    QVariantList names_;
    bool namesGiven_ = false;
    qint64 row_ = 0;
};

} // namespace exchange
