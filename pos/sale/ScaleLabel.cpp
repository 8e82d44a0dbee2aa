/*
 * Cuts an entry into prefix, article and value by position, takes the kind from the configured
 * prefixes and turns the value into a quantity; parse() checks length and digits before it calls
 * split().
 */
#include "sale/ScaleLabel.h"

namespace sale {

ScaleLabel ScaleLabel::split(const QString& entry, const ScalePrefixes& prefixes)
{
    ScaleLabel l;
    l.prefijo = entry.left(2);
    l.articulo = entry.mid(2, 5);
    l.valor = entry.mid(7, 5);
    // An empty part never matches, even against an empty setting; with equal prefixes, weight
    // wins.
    if (!l.prefijo.isEmpty() && l.prefijo == prefixes.EBALpeso)
        l.kind = Kind::Peso;
    else if (!l.prefijo.isEmpty() && l.prefijo == prefixes.EBALuni)
        l.kind = Kind::Unidades;
    return l;
}

std::optional<ScaleLabel> ScaleLabel::parse(const QString& entry, const ScalePrefixes& prefixes)
{
    if (entry.size() != 12 && entry.size() != 13)
        return std::nullopt;
    for (const QChar c : entry)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    ScaleLabel l = split(entry, prefixes);
    if (l.kind == Kind::Otro)
        return std::nullopt;
    return l;
}

std::optional<double> ScaleLabel::quantity() const
{
    if (kind == Kind::Otro || valor.size() != 5)
        return std::nullopt;
    for (const QChar c : valor)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int v = valor.toInt();
    // "01250" becomes 1.25 under the weight prefix and 1250 under the units prefix.
    return kind == Kind::Peso ? v / 1000.0 : double(v);
}

} // namespace sale
