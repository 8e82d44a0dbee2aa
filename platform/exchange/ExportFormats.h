#pragma once
// The fourteen export formats under the names the export dialog lists, with their file filters.

#include "exchange/Writer.h"

#include <memory>
#include <vector>

namespace exchange {

struct ExportFormat {
    QString name;   // "MS Excel", ...
    QString suffix; // empty: no file (the clipboard)
    QString filter; // for the file chooser
};

class ExportFormats {
public:
    static const std::vector<ExportFormat>& all();
    static const ExportFormat* find(const QString& name);
    static std::unique_ptr<Writer> writer(const QString& name); // null for an unknown name
};

} // namespace exchange
