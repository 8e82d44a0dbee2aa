#pragma once
// What the import wizard chooses: the file's kind and layout, which file column feeds which field, the
// rows to skip, how numbers and dates are written in the file, and how rows meet the table.

#include <QString>

#include <vector>

namespace exchange {

enum class ImportMode { UpdateOrInsert, Insert, Update };

struct ImportMapping {
    QString target; // the table's column
    int source = 0; // the file's column, counted from 0
};

struct ImportOptions {
    QString format = QStringLiteral("CSV File"); // "MS Excel", "DBF", "Text File", "CSV File", "XML"
    std::vector<ImportMapping> mapping;
    int skipRows = 1; // the captions
    QString decimalSeparator = QStringLiteral(",");
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString timeFormat = QStringLiteral("HH:mm:ss");
    QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    ImportMode mode = ImportMode::UpdateOrInsert;
    QString separator = QStringLiteral(";"); // CSV
    QString quote = QStringLiteral("\"");    // CSV
    std::vector<int> columnStarts;          // Text File
};

} // namespace exchange
