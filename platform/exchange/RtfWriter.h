#pragma once
// "RTF": a table in a Windows-1252 document; backslash and braces escaped, other characters as codes.

#include "exchange/Writer.h"

namespace exchange {

class RtfWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString escape(const QString& text);
};

} // namespace exchange
