#pragma once
// What the sale-line logic reads and writes on the sale screen. TForm1 gives its controls to a
// WidgetSaleScreen; the logic never reaches for a widget itself.

#include "sale/ArticleLookup.h"
#include "sale/LineaVenta.h"

#include <QString>

class QWidget;

namespace sale {

class SaleScreen {
public:
    virtual ~SaleScreen() = default;

    // Grid1 (and MiniGrid1 alongside).
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int col) const = 0;
    // A new row at Grid1's current row, in both grids.
    virtual void insertLine(const LineaVenta& line, const QString& miniDescripcion, const QString& miniTotal) = 0;
    virtual void removeSelectedRows() = 0; // Grid1 only
    virtual void emptyGrids() = 0;         // every cell of both grids

    virtual QString totalText() const = 0;          // LabTOTAL
    virtual void setTotalText(const QString& t) = 0; // LabTOTAL and Label16
    virtual QString eivaText() const = 0;
    virtual void setEivaText(const QString& t) = 0;
    virtual double cantidad() const = 0;             // EdCant
    virtual void setCantidad(double q) = 0;
    virtual QString letra() const = 0;               // LLetra
    virtual QString cajero() const = 0;              // p1
    virtual QString comprador() const = 0;           // Ednombre

    virtual void setSaleButtonsEnabled(bool enabled) = 0; // BTotal, BTN_Kalvo
    virtual void enableTotalButton() = 0;                 // BTotal
    virtual void clearCode(bool focus) = 0;               // Ecod
    // A cash amount other than 0 goes back to 0 and both change labels to "0.00".
    virtual void resetCash() = 0;
    virtual void focusCash() = 0;
    virtual void showBottleNotice() = 0;
    // The article just found, for the photo panel (description, price, picture through its id).
    virtual void showArticle(const Articulo& a, double precio) = 0;
    // The manual-line window, modal (the unknown-code question's Yes).
    virtual void showManualLine() = 0;
    virtual QWidget* dialogParent() = 0;
};

// Column 5, 3 or 18 summed over the grid by the sale's rule (empty and unreadable cells count 0).
double sumColumn(const SaleScreen& screen, int col);

} // namespace sale
