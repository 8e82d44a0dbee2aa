/*
 * Reads amounts out of the sale state's texts and puts that state back to fixed values for a new
 * document, a cleared screen or an unnamed buyer. It changes the state alone; no widget is touched
 * here.
 */
#include "document/SaleScreenState.h"

namespace document {

double SaleScreenState::total() const { return amountOf(LabTOTAL); }

double SaleScreenState::vatOfLines() const
{
    // Summed from the cell texts: "21.00", "abc" and "10.50" give 31.5, and an empty grid gives 0.
    double sum = 0;
    for (const GridRow& row : Grid1)
        sum += amountOf(row[sale::LineaVenta::Iva]);
    return sum;
}

void SaleScreenState::emptyGrids()
{
    Grid1.clear();
    MiniGrid1.clear();
}

void SaleScreenState::openDocumentReset(bool emptyCode)
{
    Label15 = Label16 = Label25 = LabTOTAL = QStringLiteral("0");
    Editpagopar = 0;
    EditpagoparEnabled = true;
    emptyGrids();
    EdCant = 1;
    EdCantEnabled = true;
    EcodEnabled = true;
    if (emptyCode)
        Ecod.clear();
    focus = Focus::Ecod;
    voucherNoticeVisible = false;
}

void SaleScreenState::clearScreen()
{
    LabTOTAL = Label25 = Label15 = Label16 = QStringLiteral("0");
    Ednombre.clear();
    EdCuit.clear();
    Comboiva.clear();
    Combodoc.clear();
    Editpagopar = 0;
    emptyGrids();
}

void SaleScreenState::finalConsumer(const QString& domicilio)
{
    Ednombre = QStringLiteral("CONSUMIDOR FINAL");
    EdCuit = QStringLiteral("0000000");
    Comboiva = QStringLiteral("5  Consumidor Final");
    Combodoc = QStringLiteral("7  Sin calificador");
    DOMICILIO = domicilio;
}

} // namespace document
