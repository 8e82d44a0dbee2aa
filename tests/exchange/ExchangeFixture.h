/*
 * Builds a fresh MemoryRowSource from the columns and rows below, so a test that changes its copy
 * leaves the others alone. Expected values come from the same fixtureRows() that feed the source,
 * which ties tests to row and column positions. ExchangeFiles adds a folder of its own for each
 * test, deleted with the fixture object.
 */
#pragma once
// A small list that holds what breaks formats: quotes, separators, line breaks, formula-like texts,
// accents, NULLs, signed decimals and dates; and a temporary folder for the files.

#include "exchange/MemoryRowSource.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline std::vector<exchange::Column> fixtureColumns()
{
    using exchange::ValueKind;
    // The number after a Text kind is the longest text the column takes, so ARTICULO admits 100
    // characters.
    return {{QStringLiteral("ID"), QStringLiteral("ID"), ValueKind::Integer},
            {QStringLiteral("ARTICULO"), QStringLiteral("ARTICULO"), ValueKind::Text, 100},
            {QStringLiteral("PRUN"), QStringLiteral("PRUN"), ValueKind::Decimal},
            {QStringLiteral("FECHA"), QStringLiteral("FECHA"), ValueKind::Date},
            {QStringLiteral("CODFAB"), QStringLiteral("CODFAB"), ValueKind::Text, 20}};
}

inline std::vector<QVariantList> fixtureRows()
{
    // An invalid QVariant counts as null, which differs from an empty text.
    const QVariant null;
    return {
        {1, QStringLiteral("Dulce \"de\" leche; 1kg, x"), -12.5, QDate(2024, 3, 9), QStringLiteral("=SUMA(A1)")},
        {2, QStringLiteral("Línea1\r\nLínea2 ñandú €"), 0.25, null, QStringLiteral("+54 11")},
        {3, null, null, QDate(1999, 12, 31), QStringLiteral("-3")},
        {4, QStringLiteral("@arroba\ttab"), 1234567.891, QDate(2000, 2, 29), QStringLiteral("'quoted")},
        {5, QStringLiteral("<b>&amp;</b> {x} \\ 100% $_#^~ 'a'"), 3.0, QDate(2024, 1, 1), QStringLiteral("plain")},
    };
}

inline exchange::MemoryRowSource fixtureSource()
{
    exchange::MemoryRowSource source(fixtureColumns());
    for (const QVariantList& r : fixtureRows())
        source.addRow(r);
    return source;
}

class ExchangeFiles : public ::testing::Test {
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};
