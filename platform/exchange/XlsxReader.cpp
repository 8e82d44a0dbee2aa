/*
 * Reads the first sheet of a zipped XML workbook as rows of values. The constructor loads the
 * shared texts, finds the sheet's part through the workbook's relationships and gives its bytes to
 * the XML reader. next() moves that reader forward from one row element to the next, so rows come
 * once and in file order. A cell may hold just an index into the shared texts, which is why they
 * are loaded before any row is read.
 */
#include "exchange/XlsxReader.h"

#include "exchange/ExchangeError.h"
#include "exchange/ZipArchive.h"

#include <QRegularExpression>

namespace exchange {

namespace {

constexpr qsizetype kMaxSharedStrings = 4'000'000;

// Excel writes a control character of a text as "_xHHHH_".
QString unescaped(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression code(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    // Matches don't overlap, so an escaped underscore protects what follows it: "_x005F_x000D_"
    // gives "_" for the first code and then the plain rest "x000D_", that is the literal text
    // "_x000D_" and not a carriage return.
    for (auto it = code.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// "BC12" -> column 54 (from 0); -1 when the reference has no letters.
int columnOf(QStringView ref)
{
    // Letters are digits of base 26 that run from 1 to 26, hence the final minus one: for "BC", B
    // gives 2, then 2 * 26 + 3 = 55, column 54. A fourth letter ends the loop with -1, which also
    // keeps the number far from overflow.
    int col = 0;
    int letters = 0;
    for (QChar c : ref) {
        if (c < u'A' || c > u'Z')
            break;
        col = col * 26 + (c.unicode() - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters ? col - 1 : -1;
}

// Takes two steps: the first sheet element that has a relationship id, then the relationship with
// that id, whose target is the part's path. When a part is missing or no relationship matches, the
// usual name of the first sheet is tried.
QString firstSheetPath(const ZipArchive& zip)
{
    const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"), 16 << 20);
    const auto rels = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), 16 << 20);
    if (!workbook || !rels)
        return QStringLiteral("xl/worksheets/sheet1.xml");
    QString id;
    QXmlStreamReader w(*workbook);
    // name() leaves out the namespace prefix, so "r:id" matches whatever prefix the file uses,
    // while "sheetId" does not.
    while (!w.atEnd() && id.isEmpty())
        if (w.readNext() == QXmlStreamReader::StartElement && w.name() == QLatin1String("sheet"))
            for (const QXmlStreamAttribute& a : w.attributes())
                if (a.name() == QLatin1String("id"))
                    id = a.value().toString();
    QXmlStreamReader r(*rels);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")
            && r.attributes().value(QStringLiteral("Id")) == id) {
            const QString target = r.attributes().value(QStringLiteral("Target")).toString();
            // A target with a leading slash counts from the root of the zip, any other from "xl/":
            // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml".
            return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

} // namespace

XlsxReader::XlsxReader(const QString& path) : path_(path)
{
    const ZipArchive zip = ZipArchive::open(path);
    // A workbook without this part is accepted; shared_ then stays empty and a cell that refers to
    // a shared text fails in next().
    if (const auto strings = zip.read(QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader s(*strings);
        while (!s.atEnd()) {
            if (s.readNext() == QXmlStreamReader::StartElement && s.name() == QLatin1String("si")) {
                if (shared_.size() >= kMaxSharedStrings)
                    fail(QStringLiteral("tiene demasiados textos"));
                // A text with mixed formatting is split over child elements, which are joined here
                // into one string. Each si element must add exactly one entry, even an empty one,
                // because cells name texts by position.
                shared_ << unescaped(s.readElementText(QXmlStreamReader::IncludeChildElements));
            }
        }
        if (s.hasError())
            fail(s.errorString());
    }
    const QString sheetPath = firstSheetPath(zip);
    auto sheet = zip.read(sheetPath);
    if (!sheet)
        fail(QStringLiteral("no tiene hojas"));
    sheet_ = std::move(*sheet);
    xml_.addData(sheet_);
}

void XlsxReader::fail(const QString& why) const
{
    throw ExchangeError(QStringLiteral("El libro de Excel %1 no se puede leer: %2.").arg(path_, why));
}

bool XlsxReader::next(QVariantList& cells)
{
    cells.clear();
    while (!xml_.atEnd()) {
        if (xml_.readNext() != QXmlStreamReader::StartElement || xml_.name() != QLatin1String("row"))
            continue;
        if (++records_ > kMaxRecords)
            fail(QStringLiteral("tiene demasiadas filas"));
        const qint64 r = xml_.attributes().value(QStringLiteral("r")).toLongLong();
        // The file may leave out empty rows, so the row's own number wins and counting on is the
        // fallback. With rows 1 and 5 present, the second call sets row_ to 5 while records_ is 2;
        // the limit applies to the rows really present.
        row_ = r > 0 ? r : row_ + 1;
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("c")) {
                xml_.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes attrs = xml_.attributes();
            const QString type = attrs.value(QStringLiteral("t")).toString();
            int col = columnOf(attrs.value(QStringLiteral("r")));
            // A cell without a usable reference goes right after the last one stored.
            if (col < 0)
                col = int(cells.size());
            if (col >= kMaxCells)
                fail(QStringLiteral("la fila %1 tiene demasiadas columnas").arg(row_));
            QString v;
            QString inlineText;
            bool hasValue = false;
            while (xml_.readNextStartElement()) {
                if (xml_.name() == QLatin1String("v")) {
                    v = xml_.readElementText();
                    hasValue = true;
                } else if (xml_.name() == QLatin1String("is")) {
                    inlineText = xml_.readElementText(QXmlStreamReader::IncludeChildElements);
                    hasValue = true;
                } else {
                    xml_.skipCurrentElement();
                }
            }
            // Empty cells may be left out of the file, so the gap is filled with nulls: after A
            // alone, a cell in D has col 3 and the list grows from 1 to 4 entries. A cell with no
            // value stays null but keeps its column.
            while (cells.size() <= col)
                cells << QVariant();
            if (!hasValue)
                continue;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const qsizetype i = v.toLongLong(&ok);
                if (!ok || i < 0 || i >= shared_.size())
                    fail(QStringLiteral("la fila %1 nombra un texto que no existe").arg(row_));
                cells[col] = shared_[i];
            } else if (type == QLatin1String("inlineStr")) {
                cells[col] = unescaped(inlineText);
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                cells[col] = v;
            } else if (type == QLatin1String("b")) {
                cells[col] = QVariant(v == QLatin1String("1") ? 1 : 0);
            } else {
                // A cell of no type handled above is taken as a number, with "." as the decimal
                // sign whatever the system's locale. What does not parse is kept as text rather
                // than lost.
                bool ok = false;
                const double d = v.toDouble(&ok);
                cells[col] = ok ? QVariant(d) : QVariant(v);
            }
        }
        return true;
    }
    if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        fail(xml_.errorString());
    return false;
}

} // namespace exchange
