#pragma once
// One export format: writes the chosen fields of every row of a source to a file. Errors are
// ExchangeError with the Spanish text for the user; a failed export leaves no file behind.

#include "exchange/ExportOptions.h"
#include "exchange/RowSource.h"

#include <QStringList>

namespace exchange {

struct WriteResult {
    qint64 rows = 0;
    QStringList notes; // what the user should know about the file (texts cut by the format)
};

class Writer {
public:
    virtual ~Writer() = default;
    virtual WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) = 0;
};

} // namespace exchange
