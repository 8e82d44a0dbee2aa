#pragma once
// A CSV file: the chosen separator and quote, quoted fields that hold separators, doubled quotes and
// line breaks; the apostrophe the export puts before formula-like texts is taken off again.

#include "exchange/Reader.h"

#include <QString>

namespace exchange {

class CsvReader : public Reader {
public:
    CsvReader(const QString& path, QChar separator, QChar quote); // throws ExchangeError
    bool next(QVariantList& cells) override;
    qint64 rowNumber() const override { return row_; }

private:
    QString text_;
    qsizetype pos_ = 0;
    QChar separator_;
    QChar quote_;
    qint64 row_ = 0;
};

} // namespace exchange
