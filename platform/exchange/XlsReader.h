#pragma once
// The first sheet of an old .xls workbook (BIFF), through FreeXL; only files named .xls.

#include "exchange/Reader.h"

namespace exchange {

class XlsReader : public Reader {
public:
    explicit XlsReader(const QString& path); // throws ExchangeError
    ~XlsReader() override;
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;
    bool next(QVariantList& cells) override;
    qint64 rowNumber() const override { return row_; }

private:
    const void* handle_ = nullptr;
    unsigned rows_ = 0;
    unsigned short columns_ = 0;
    qint64 row_ = 0;
};

} // namespace exchange
