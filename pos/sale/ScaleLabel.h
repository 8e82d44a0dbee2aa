#pragma once
// The label a shop scale prints: two-digit prefix, five-digit article number (CODFAB) and a five-digit
// value, read by position; what follows the twelfth character (the check digit) is not read.

#include <QString>

#include <optional>

namespace sale {

struct ScalePrefixes {
    QString EBALpeso = QStringLiteral("20"); // value in grams
    QString EBALuni = QStringLiteral("22");  // value in units
};

struct ScaleLabel {
    enum class Kind { Peso, Unidades, Otro };

    QString prefijo;  // characters 1-2
    QString articulo; // characters 3-7
    QString valor;    // characters 8-12
    Kind kind = Kind::Otro;

    // The entry split by position, whatever it holds (shorter entries give shorter parts).
    static ScaleLabel split(const QString& entry, const ScalePrefixes& prefixes);
    // Only an entry with a label's length (12 or 13 digits) and a configured prefix is a label.
    static std::optional<ScaleLabel> parse(const QString& entry, const ScalePrefixes& prefixes);

    // Weight: grams / 1000 (a 5 g label is 0.005 kg); units: the value. None when the value is no number
    // or the prefix is not configured.
    std::optional<double> quantity() const;
};

} // namespace sale
