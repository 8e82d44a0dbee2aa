#pragma once
// A file's cell as a value of its target column, or the reason it cannot be one. Nothing is cut,
// rounded or guessed: a text in a number, a date off the chosen format, a text longer than its column
// or a character Windows-1252 cannot hold refuses the value.

#include "exchange/Column.h"
#include "exchange/ImportOptions.h"

#include <QVariant>

namespace exchange {

class ValueConverter {
public:
    ValueConverter(const ImportOptions& options, bool canonical) : options_(options), canonical_(canonical) {}
    // True with `out` set (a null QVariant for NULL), else false with `reason` in Spanish.
    bool convert(const QVariant& cell, const Column& target, QVariant& out, QString& reason) const;

private:
    bool toNumber(const QString& text, const Column& target, QVariant& out, QString& reason) const;
    const ImportOptions& options_;
    bool canonical_;
};

} // namespace exchange
