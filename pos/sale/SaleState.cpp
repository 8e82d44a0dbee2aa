/*
 * Holds the values of the sale screen and keeps the current row, fila, within the grids as lines
 * come and go. Line changes pass through SaleLinesModel, which works directly on Grid1 and
 * MiniGrid1. Inserting or removing lines leaves the total labels alone; they change when setTotal
 * is called, usually with linesTotal.
 */
#include "sale/SaleState.h"

#include "sale/SaleLinesModel.h"

#include <algorithm>

namespace sale {

SaleState::SaleState() : model_(std::make_unique<SaleLinesModel>(*this)) {}

SaleState::~SaleState() = default;

void SaleState::insertLine(const LineaVenta& line, const MiniRow& mini)
{
    // The size itself is allowed, which means adding at the end. fila then stays on the new line,
    // so the next one goes in above it.
    fila = std::clamp(fila, 0, int(Grid1.size()));
    model_->insertAt(fila, std::min(fila, int(MiniGrid1.size())), line, mini);
    saleStored = false;
}

// Unlike insertLine, leaves fila and saleStored untouched.
void SaleState::appendLine(const LineaVenta& line, const MiniRow& mini)
{
    model_->insertAt(int(Grid1.size()), int(MiniGrid1.size()), line, mini);
}

void SaleState::removeLines(const std::set<int>& rows)
{
    model_->removeLines(rows);
    // Here fila must name an existing row, or 0 when none is left: from row 4 of five lines,
    // removing two moves it to 2.
    fila = std::clamp(fila, 0, std::max(0, int(Grid1.size()) - 1));
}

void SaleState::emptyGrids()
{
    Grid1.clear();
    MiniGrid1.clear();
    fila = 0;
    // Must follow the clearing, because the recount reads Grid1.
    model_->reset();
}

void SaleState::linesReplaced()
{
    fila = std::clamp(fila, 0, int(Grid1.size()));
    model_->reset();
}

double SaleState::linesTotal() const { return model_->totalCents() / 100.0; }

double SaleState::total() const { return cellValue(LabTOTAL); }

void SaleState::setTotal(double value) { LabTOTAL = Label16 = amountText(value); }

double SaleState::vatOfLines() const
{
    double sum = 0;
    for (const LineaVenta& row : Grid1)
        sum += cellValue(row[LineaVenta::Iva]);
    return sum;
}

void SaleState::openDocumentReset(bool emptyCode)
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
    saleStored = false;
}

void SaleState::clearScreen()
{
    // Clears the customer too, which openDocumentReset keeps, but leaves quantity, code and focus
    // alone.
    LabTOTAL = Label25 = Label15 = Label16 = QStringLiteral("0");
    Ednombre.clear();
    EdCuit.clear();
    Comboiva.clear();
    Combodoc.clear();
    Editpagopar = 0;
    emptyGrids();
}

void SaleState::finalConsumer(const QString& domicilio)
{
    Ednombre = QStringLiteral("CONSUMIDOR FINAL");
    EdCuit = QStringLiteral("0000000");
    Comboiva = QStringLiteral("5  Consumidor Final");
    Combodoc = QStringLiteral("7  Sin calificador");
    DOMICILIO = domicilio;
}

} // namespace sale
