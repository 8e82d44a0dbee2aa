#pragma once
// "SQL": one INSERT per row into the source's table; computed columns left out, texts with quotes doubled,
// NULL, "." decimals and ISO dates, so the script runs as it stands.

#include "exchange/Writer.h"

namespace exchange {

class SqlWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString literal(const QVariant& value, ValueKind kind);
};

} // namespace exchange
