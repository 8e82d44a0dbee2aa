#pragma once
// The first sheet of an .xlsx workbook: its zip parts through libzip, bounded in size, and its XML
// through Qt's reader. Texts are texts, numbers numbers (a date is a day number, as Excel keeps it).

#include "exchange/Reader.h"

#include <QByteArray>
#include <QStringList>
#include <QXmlStreamReader>

namespace exchange {

class XlsxReader : public Reader {
public:
    explicit XlsxReader(const QString& path); // throws ExchangeError
    bool next(QVariantList& cells) override;
    qint64 rowNumber() const override { return row_; }

private:
    [[noreturn]] void fail(const QString& why) const;
    QString path_;
    QStringList shared_;
    QByteArray sheet_;
    QXmlStreamReader xml_;
    qint64 row_ = 0;
    qint64 records_ = 0;
};

} // namespace exchange
