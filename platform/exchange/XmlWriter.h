#pragma once
// "XML": the list's fields (name, caption, kind) and its rows, values in their canonical form ("."
// decimals, ISO dates) so that the import reads the file back exactly. Entities by the XML writer.

#include "exchange/Writer.h"

namespace exchange {

class XmlWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString kindName(ValueKind kind);
};

} // namespace exchange
