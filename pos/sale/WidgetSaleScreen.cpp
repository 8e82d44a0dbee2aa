/*
 * Reads and writes the sale directly in the widgets, which are its only storage here: what a
 * getter returns is what the cashier sees. A new line goes into both grids at Grid1's current row,
 * while removing rows touches Grid1 alone. Controls that a screen may lack are tested before use.
 */
#include "sale/WidgetSaleScreen.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <set>

namespace sale {

double sumColumn(const SaleScreen& screen, int col)
{
    long long cents = 0;
    for (int r = 0; r < screen.rowCount(); ++r)
        cents += toCents(cellValue(screen.cell(r, col)));
    return cents / 100.0;
}

namespace {
// A new table cell has no item until one is set, and the grid then owns it; an existing item is
// reused and keeps its formatting.
void setCell(QTableWidget* grid, int row, int col, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, col))
        item->setText(text);
    else
        grid->setItem(row, col, new QTableWidgetItem(text));
}
} // namespace

int WidgetSaleScreen::rowCount() const { return c_.Grid1->rowCount(); }

QString WidgetSaleScreen::cell(int row, int col) const
{
    const QTableWidgetItem* item = c_.Grid1->item(row, col);
    return item ? item->text() : QString();
}

void WidgetSaleScreen::insertLine(const LineaVenta& line, const QString& miniDescripcion, const QString& miniTotal)
{
    // With no current cell currentRow() is -1, and the line goes to the top.
    int row = c_.Grid1->currentRow();
    if (row < 0 || row > c_.Grid1->rowCount())
        row = 0;
    c_.Grid1->insertRow(row);
    for (int col = 0; col < LineaVenta::kColumnas && col < c_.Grid1->columnCount(); ++col)
        setCell(c_.Grid1, row, col, line[col]);
    // The cursor stays on the new row, so the next line goes above it.
    c_.Grid1->setCurrentCell(row, 0);
    if (c_.MiniGrid1) {
        // MiniGrid1 can have fewer rows, and insertRow() ignores a position past the end. Row 4
        // with two mini rows therefore becomes 2, which appends.
        const int mini = std::min(row, c_.MiniGrid1->rowCount());
        c_.MiniGrid1->insertRow(mini);
        setCell(c_.MiniGrid1, mini, 0, miniDescripcion);
        setCell(c_.MiniGrid1, mini, 1, miniTotal);
    }
}

void WidgetSaleScreen::removeSelectedRows()
{
    // Each selected cell gives an index, so the set reduces them to one entry per row.
    std::set<int> rows;
    for (const QModelIndex& i : c_.Grid1->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    if (rows.empty() && c_.Grid1->currentRow() >= 0)
        rows.insert(c_.Grid1->currentRow());
    // Goes from the bottom up because removing a row shifts those below: with rows 1 and 3, taking
    // 1 first would turn 3 into 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        c_.Grid1->removeRow(*it);
}

// Blanks the texts but keeps the rows, so rowCount() is the same afterwards.
void WidgetSaleScreen::emptyGrids()
{
    for (QTableWidget* g : {c_.Grid1, c_.MiniGrid1}) {
        if (!g)
            continue;
        for (int r = 0; r < g->rowCount(); ++r)
            for (int col = 0; col < g->columnCount(); ++col)
                if (QTableWidgetItem* item = g->item(r, col))
                    item->setText(QString());
    }
}

QString WidgetSaleScreen::totalText() const { return c_.LabTOTAL->text(); }

void WidgetSaleScreen::setTotalText(const QString& t)
{
    c_.LabTOTAL->setText(t);
    if (c_.Label16)
        c_.Label16->setText(t);
}

QString WidgetSaleScreen::eivaText() const { return c_.eiva->text(); }
void WidgetSaleScreen::setEivaText(const QString& t) { c_.eiva->setText(t); }
double WidgetSaleScreen::cantidad() const { return c_.EdCant->value(); }
void WidgetSaleScreen::setCantidad(double q) { c_.EdCant->setValue(q); }
QString WidgetSaleScreen::letra() const { return c_.LLetra->text(); }
QString WidgetSaleScreen::cajero() const { return c_.p1 ? c_.p1->text() : QString(); }
QString WidgetSaleScreen::comprador() const { return c_.Ednombre ? c_.Ednombre->text() : QString(); }

void WidgetSaleScreen::setSaleButtonsEnabled(bool enabled)
{
    if (c_.BTotal)
        c_.BTotal->setEnabled(enabled);
    if (c_.BTN_Kalvo)
        c_.BTN_Kalvo->setEnabled(enabled);
}

void WidgetSaleScreen::enableTotalButton()
{
    if (c_.BTotal)
        c_.BTotal->setEnabled(true);
}

void WidgetSaleScreen::clearCode(bool focus)
{
    c_.Ecod->clear();
    if (focus)
        c_.Ecod->setFocus();
}

void WidgetSaleScreen::resetCash()
{
    // With the cash already at 0, the change labels keep their text.
    if (!c_.Editpagopar || c_.Editpagopar->value() == 0)
        return;
    c_.Editpagopar->setValue(0);
    for (QLabel* l : {c_.Label25, c_.Label15})
        if (l)
            l->setText(QStringLiteral("0.00"));
}

void WidgetSaleScreen::focusCash()
{
    if (c_.Editpagopar)
        c_.Editpagopar->setFocus();
}

void WidgetSaleScreen::showBottleNotice()
{
    if (c_.showBottleNotice)
        c_.showBottleNotice();
}

void WidgetSaleScreen::showManualLine()
{
    if (c_.showManualLine)
        c_.showManualLine();
}

void WidgetSaleScreen::showArticle(const Articulo& a, double precio)
{
    if (c_.showArticle)
        c_.showArticle(a, precio);
}

} // namespace sale
