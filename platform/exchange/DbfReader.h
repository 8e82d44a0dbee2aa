#pragma once
// A dBase table through shapelib: field names as the first record, then the rows; texts decoded by the
// table's code page (Windows-1252 unless it says UTF-8).

#include "exchange/Reader.h"

namespace exchange {

class DbfReader : public Reader {
public:
    explicit DbfReader(const QString& path); // throws ExchangeError
    ~DbfReader() override;
    DbfReader(const DbfReader&) = delete;
    DbfReader& operator=(const DbfReader&) = delete;
    bool next(QVariantList& cells) override;
    qint64 rowNumber() const override { return row_; }

private:
    void* dbf_ = nullptr;
    int records_ = 0;
    int fields_ = 0;
    bool utf8_ = false;
    qint64 row_ = 0;
};

} // namespace exchange
