/*
 * Adapts existing widgets to the SaleScreen interface, so its callers need no knowledge of the
 * controls. The widget pointers are handed over once, at construction, and are used by every call
 * after that. Actions that belong to no single control go out through callbacks.
 */
#pragma once
// The sale screen's controls as SaleScreen. The sale screen fills Controls with its own widgets.

#include "sale/SaleScreen.h"

#include <functional>

class QAbstractButton;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace sale {

class WidgetSaleScreen : public SaleScreen {
public:
    // Grid1, LabTOTAL, eiva, EdCant, Ecod and LLetra are used without a null test and must be set;
    // the other controls may stay null, and their steps are then skipped.
    struct Controls {
        QTableWidget* Grid1 = nullptr;
        QTableWidget* MiniGrid1 = nullptr;
        QLabel* LabTOTAL = nullptr;
        QLabel* Label16 = nullptr;
        QLineEdit* eiva = nullptr;
        QDoubleSpinBox* EdCant = nullptr;
        QLineEdit* Ecod = nullptr;
        QLabel* LLetra = nullptr;
        QLineEdit* p1 = nullptr;
        QLineEdit* Ednombre = nullptr;
        QAbstractButton* BTotal = nullptr;
        QAbstractButton* BTN_Kalvo = nullptr;
        QDoubleSpinBox* Editpagopar = nullptr;
        QLabel* Label25 = nullptr;
        QLabel* Label15 = nullptr;
        QWidget* window = nullptr;
        // A callback left empty is tested before the call and does nothing.
        std::function<void()> showBottleNotice; // Panel_img1, Panel_img2, imgenv, Imgenv2
        std::function<void()> showManualLine;   // TFmanual, modal
        std::function<void(const Articulo&, double)> showArticle; // photo panel
    };

    // Keeps its own copy of the pointers, so later changes to the caller's struct have no effect
    // here.
    explicit WidgetSaleScreen(Controls c) : c_(std::move(c)) {}

    int rowCount() const override;
    QString cell(int row, int col) const override;
    void insertLine(const LineaVenta& line, const QString& miniDescripcion, const QString& miniTotal) override;
    void removeSelectedRows() override;
    void emptyGrids() override;
    QString totalText() const override;
    void setTotalText(const QString& t) override;
    QString eivaText() const override;
    void setEivaText(const QString& t) override;
    double cantidad() const override;
    void setCantidad(double q) override;
    QString letra() const override;
    QString cajero() const override;
    QString comprador() const override;
    void setSaleButtonsEnabled(bool enabled) override;
    void enableTotalButton() override;
    void clearCode(bool focus) override;
    void resetCash() override;
    void focusCash() override;
    void showBottleNotice() override;
    void showManualLine() override;
    void showArticle(const Articulo& a, double precio) override;
    QWidget* dialogParent() override { return c_.window; }

private:
    // The pointers are not owned: nothing here deletes the widgets, and they must live as long as
    // this object is used.
    Controls c_;
};

} // namespace sale
