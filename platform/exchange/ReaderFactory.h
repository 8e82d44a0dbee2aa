#pragma once
// The reader for an import's file kind: "MS Excel" (.xlsx, or .xls by its name), "DBF", "Text File",
// "CSV File" or "XML".

#include "exchange/ImportOptions.h"
#include "exchange/Reader.h"

#include <QStringList>

#include <memory>

namespace exchange {

class ReaderFactory {
public:
    static const QStringList& formats();
    static QString filter(const QString& format);
    static std::unique_ptr<Reader> open(const QString& path, const ImportOptions& options); // throws ExchangeError
};

} // namespace exchange
