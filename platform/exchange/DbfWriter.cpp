/*
 * Writes the rows as a dBase table in two passes over the source. The first pass measures the
 * values, because a field's width and decimals are set when the field is created; the second
 * writes the records. The source must therefore give the same rows again after restart(). The
 * table is built in a staged file that is committed after shapelib has closed it; a failed field
 * or value closes the handle and throws before that point.
 */
#include "exchange/DbfWriter.h"

#include "db/Database.h"
#include "exchange/ExchangeError.h"
#include "exchange/StagedFile.h"
#include "exchange/ValueText.h"

#include <QDate>
#include <QSet>

#include <shapefil.h>

namespace exchange {

namespace {

struct FieldShape {
    char type = 'C';
    int width = 1;
    int decimals = 0;
};

} // namespace

QStringList DbfWriter::fieldNames(const std::vector<Column>& columns)
{
    QStringList names;
    QSet<QString> used;
    for (const Column& c : columns) {
        QString base;
        // Whatever is not an ASCII letter, digit or underscore becomes an underscore: "Año 1"
        // gives A_O_1.
        for (QChar ch : c.name.toUpper())
            base += (ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == u'_')) ? ch : u'_';
        if (base.isEmpty())
            base = QStringLiteral("CAMPO");
        QString name = base.left(10);
        // The number takes the place of the last characters, which keeps the name within ten: if
        // DESCRIPCIO is taken, DESCRIPCION2 becomes DESCRIPCI1. The comparison ignores case
        // because the names are already in upper case.
        for (int n = 1; used.contains(name); ++n) {
            const QString tail = QString::number(n);
            name = base.left(10 - tail.size()) + tail;
        }
        used.insert(name);
        names << name;
    }
    return names;
}

WriteResult DbfWriter::write(RowSource& rows, const ExportOptions&, const QString& path)
{
    const std::vector<Column>& cols = rows.columns();
    std::vector<FieldShape> shapes(cols.size());
    for (size_t c = 0; c < cols.size(); ++c) {
        // Width 1 is the starting point, and it stays so for a column without rows or with nulls
        // alone. Dates need no measuring, as they take eight digits.
        switch (cols[c].kind) {
        case ValueKind::Integer: shapes[c] = {'N', 1, 0}; break;
        case ValueKind::Decimal: shapes[c] = {'N', 1, std::max(0, cols[c].scale)}; break;
        case ValueKind::Date: shapes[c] = {'D', 8, 0}; break;
        default: shapes[c] = {'C', 1, 0};
        }
    }
    // First pass: the widths the values need.
    std::vector<int> integerDigits(cols.size(), 1);
    rows.restart();
    while (rows.next())
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rows.value(int(c));
            if (v.isNull())
                continue;
            FieldShape& s = shapes[c];
            if (s.type == 'C') {
                // The lower bound is the width found so far, so the width can grow up to kMaxText
                // but not shrink.
                s.width = std::clamp(int(ValueText::canonical(v, cols[c].kind).size()), s.width, kMaxText);
            } else if (s.type == 'N') {
                const QString t = ValueText::canonical(v, cols[c].kind);
                const qsizetype dot = t.indexOf(u'.');
                // A minus sign counts as a digit here: -12.5 needs 3 places before the point.
                integerDigits[c] = std::max(integerDigits[c], int(dot < 0 ? t.size() : dot));
                // A declared scale stands as it is; without one the longest fraction seen decides,
                // up to 10 places.
                if (dot >= 0 && cols[c].scale <= 0)
                    s.decimals = std::clamp(int(t.size() - dot - 1), s.decimals, 10);
            }
        }
    // The point takes a place of its own, but only when there are decimals: 123.45 with scale 2
    // needs 3 + 2 + 1 = 6.
    for (size_t c = 0; c < cols.size(); ++c)
        if (shapes[c].type == 'N')
            shapes[c].width = std::min(integerDigits[c] + (shapes[c].decimals ? shapes[c].decimals + 1 : 0), 30);

    StagedFile staged(path, QStringLiteral("dbf"));
    DBFHandle dbf = DBFCreateEx(staged.nativePath().constData(), "LDID/3"); // 0x03: Windows ANSI (1252)
    if (!dbf)
        throw ExchangeError(QStringLiteral("No se puede crear el archivo %1.").arg(path));
    // Does not return. The handle is closed first because no other object here would close it when
    // the exception leaves.
    auto fail = [&](const QString& why) {
        DBFClose(dbf);
        throw ExchangeError(QStringLiteral("No se pudo escribir la tabla DBF %1: %2").arg(path, why));
    };
    const QStringList names = fieldNames(cols);
    // Fields are added in column order, so the same index serves cols, names, shapes and the
    // table.
    for (size_t c = 0; c < cols.size(); ++c)
        if (DBFAddNativeFieldType(dbf, names[int(c)].toLatin1().constData(), shapes[c].type, shapes[c].width, shapes[c].decimals) < 0)
            fail(QStringLiteral("no se pudo crear el campo %1.").arg(names[int(c)]));

    WriteResult result;
    int record = 0;
    rows.restart();
    while (rows.next()) {
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rows.value(int(c));
            const int field = int(c);
            int ok = 1;
            if (v.isNull()) {
                ok = DBFWriteNULLAttribute(dbf, record, field);
            } else if (shapes[c].type == 'N') {
                ok = DBFWriteDoubleAttribute(dbf, record, field, v.toDouble());
            } else if (shapes[c].type == 'D') {
                // Written as eight bare digits, the form that DbfReader parses back.
                const QByteArray d = v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
                QByteArray bytes = d;
                ok = DBFWriteAttributeDirectly(dbf, record, field, bytes.data());
            } else {
                QString text = ValueText::canonical(v, cols[c].kind);
                // record counts from 0, the row in the note from 1. The first pass capped the
                // width at kMaxText, so a longer text would not fit the field.
                if (text.size() > kMaxText) {
                    result.notes << QStringLiteral("Fila %1: %2: texto cortado a %3 caracteres").arg(record + 1).arg(cols[c].name).arg(kMaxText);
                    text.truncate(kMaxText);
                }
                ok = DBFWriteStringAttribute(dbf, record, field, db::toCp1252(text).constData());
            }
            if (!ok)
                fail(QStringLiteral("fila %1, campo %2.").arg(record + 1).arg(cols[c].name));
        }
        ++record;
        ++result.rows;
    }
    // Closing makes shapelib write out the header and the last record, so it must come before the
    // commit.
    DBFClose(dbf);
    staged.commit();
    return result;
}

} // namespace exchange
