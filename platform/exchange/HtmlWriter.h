#pragma once
// "HTML": a page with one table; texts as entities where HTML needs them, line breaks as <br>.

#include "exchange/Writer.h"

namespace exchange {

class HtmlWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    static QString escape(const QString& text);
};

} // namespace exchange
