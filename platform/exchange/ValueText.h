#pragma once
// A value as the text formats show it, with the export's date and number formats.

#include "exchange/Column.h"
#include "exchange/ExportOptions.h"

#include <QVariant>

namespace exchange {

class ValueText {
public:
    explicit ValueText(const ExportOptions& options) : options_(options) {}
    QString format(const QVariant& value, ValueKind kind) const; // NULL: empty
    // Canonical forms read back without any setting: "." decimals, ISO dates.
    static QString canonical(const QVariant& value, ValueKind kind);
    // For formats whose records end at the line: each CR, LF and tab becomes a blank.
    static QString singleLine(QString text);

private:
    const ExportOptions& options_;
};

} // namespace exchange
