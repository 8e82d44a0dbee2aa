#pragma once
// "Text File": columns of fixed width, as wide as their longest text, one blank apart; numbers to the
// right. A line break or tab inside a value is written as a blank, which the layout cannot hold.

#include "exchange/Writer.h"

namespace exchange {

class FixedTextWriter : public Writer {
public:
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;

};

} // namespace exchange
