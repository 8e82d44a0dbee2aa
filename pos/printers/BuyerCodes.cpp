/*
 * Maps the buyer window's numbered texts to list items and to Epson codes. The lookups share
 * leadingDigit, so an entry is found by its number and not by its wording. The digit must
 * therefore match both the entry's place in its list and the cases of the two Epson switches.
 */
#include "printers/BuyerCodes.h"

namespace printers {

namespace {

// Blanks in front are ignored: "  4  D. N. I" gives 4. The result 0 stands for no number, as no
// item is numbered 0.
int leadingDigit(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return 0;
    // "10" is no item: only one digit followed by a blank or the end counts.
    if (t.size() > 1 && t.at(1).isDigit())
        return 0;
    return t.at(0).digitValue();
}

} // namespace

const QStringList& vatItems()
{
    static const QStringList items{
        QStringLiteral("1  Resp. Inscripto"),
        QStringLiteral("2  Resp. No Inscripto"),
        QStringLiteral("3  Exento"),
        QStringLiteral("4  No Responsable"),
        QStringLiteral("5  Consumidor Final"),
        QStringLiteral("6  Resp. No I. v.b.u."),
        QStringLiteral("7  Resp. Monotributo"),
        QStringLiteral("8  No categorizado"),
    };
    return items;
}

const QStringList& documentItems()
{
    static const QStringList items{
        QStringLiteral("1  CUIT"),
        QStringLiteral("2  Libreta de E."),
        QStringLiteral("3  Libreta Cívica"),
        QStringLiteral("4  D. N. I"),
        QStringLiteral("5  Pasaporte"),
        QStringLiteral("6  Cédula de Id."),
        QStringLiteral("7  Sin calificador"),
    };
    return items;
}

std::optional<QString> itemByDigit(const QStringList& items, const QString& texto)
{
    const int n = leadingDigit(texto);
    // Numbers start at 1 and the list at 0: "7" takes index 6, while "8" finds nothing among the
    // seven documents.
    if (n < 1 || n > items.size())
        return std::nullopt;
    return items.at(n - 1);
}

QString epsonVatCode(const QString& itemIva)
{
    switch (leadingDigit(itemIva)) {
    case 1: return QStringLiteral("I"); // Resp. Inscripto
    case 2: return QStringLiteral("R"); // Resp. No Inscripto
    case 3: return QStringLiteral("E"); // Exento
    case 4: return QStringLiteral("N"); // No Responsable
    case 5: return QStringLiteral("F"); // Consumidor Final
    case 7: return QStringLiteral("M"); // Resp. Monotributo
    default: return itemIva;
    }
}

QString epsonDocumentKind(const QString& itemDocumento, QChar letra)
{
    // Any letter but A ends here, before the item is looked at. On A, "4  D. N. I" goes as "D.N.I"
    // and "5  Pasaporte" unchanged.
    if (letra != QLatin1Char('A'))
        return QStringLiteral("C");
    switch (leadingDigit(itemDocumento)) {
    case 1: return QStringLiteral("CUIT");
    case 2: return QStringLiteral("L.E.");
    case 4: return QStringLiteral("D.N.I");
    default: return itemDocumento;
    }
}

} // namespace printers
