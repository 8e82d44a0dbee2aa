#pragma once
// "DBF": a dBase table marked Windows-1252 in its language byte; field names cut to ten characters and
// kept unique; texts over 254 characters are cut, and each cut is listed in the result's notes.

#include "exchange/Writer.h"

namespace exchange {

class DbfWriter : public Writer {
public:
    static constexpr int kMaxText = 254;
    WriteResult write(RowSource& rows, const ExportOptions& options, const QString& path) override;
    // The names as dBase holds them: ten ASCII characters, unique without regard to case.
    static QStringList fieldNames(const std::vector<Column>& columns);
};

} // namespace exchange
