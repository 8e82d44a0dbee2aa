#pragma once
// What the export dialog chooses: the format, the fields with their order and captions, and how values
// are written in the text formats.

#include <QString>

#include <vector>

namespace exchange {

struct ExportField {
    QString name;
    QString caption; // empty: the field's name
};

struct ExportOptions {
    QString format = QStringLiteral("MS Excel");
    std::vector<ExportField> fields; // empty: every field offered, in the source's order
    QString title;                   // sheet, document and report title
    QString tableName;               // target of the SQL format's INSERTs
    bool header = true;              // captions as the first row
    QString dateFormat = QStringLiteral("dd/MM/yyyy");
    QString timeFormat = QStringLiteral("HH:mm:ss");
    QString dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    QString decimalSeparator = QStringLiteral(",");
    int decimals = -1; // -1: as stored
    QString separator = QStringLiteral(";"); // CSV
    QString quote = QStringLiteral("\"");    // CSV
};

} // namespace exchange
