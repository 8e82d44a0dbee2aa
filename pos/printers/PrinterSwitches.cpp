/*
 * Decides from the option switches which back end is active and keeps the switches consistent when
 * the kind changes. Edfiscal remembers a kind across a temporary change of TipoImpresora, and
 * restoreKind brings it back.
 */
#include "printers/PrinterSwitches.h"

namespace printers {

std::optional<BackEnd> PrinterSwitches::activeBackEnd() const
{
    // The tests exclude one another, so their order is free. USAR with the plain kind matches none
    // of them.
    if (ostrakInUse())
        return BackEnd::Ostrak;
    if (epsonInUse())
        return BackEnd::Epson;
    if (bematechInUse())
        return BackEnd::Bematech;
    if (plainTicketInUse())
        return BackEnd::NoFiscal;
    return std::nullopt;
}

std::optional<int> PrinterSwitches::port() const
{
    bool ok = false;
    const int p = Epuerto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return p;
}

void PrinterSwitches::chooseKind(int kind)
{
    if (!isValidKind(kind))
        return;
    TipoImpresora = kind;
    // Kinds 1 and 2 leave the remembered kind as it was.
    if (kind == 0 || kind == 3 || kind == 4 || kind == 5)
        Edfiscal = QString::number(kind);
}

void PrinterSwitches::chooseRimpre(int item)
{
    Rimpre = item;
    USAR = item == 0;
    nofis = item != 0;
}

bool PrinterSwitches::restoreKind(bool byKey)
{
    // A text that is no kind would leave the combo without a choice; the current kind stays instead.
    bool ok = false;
    const int kind = Edfiscal.trimmed().toInt(&ok);
    if (!ok || !isValidKind(kind))
        return false;
    TipoImpresora = kind;
    if (byKey && Edfiscal.trimmed() != QLatin1String("2")) {
        nofis = false;
        USAR = true;
        CheckIMP = true;
    }
    return true;
}

void PrinterSwitches::switchToNonFiscal()
{
    // Edfiscal is left alone, so the next restoreKind can undo this.
    TipoImpresora = kNoFiscalKind;
    nofis = true;
    USAR = false;
}

} // namespace printers
