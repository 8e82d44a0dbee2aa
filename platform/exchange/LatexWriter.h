#pragma once
// "LaTeX": a document with one long table; the characters TeX treats specially are escaped.

#include "exchange/Writer.h"

namespace exchange {

class LatexWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString escape(const QString& text);
};

} // namespace exchange
