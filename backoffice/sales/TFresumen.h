#pragma once
// "Resumen de comprobantes": the stored vouchers of a date range, optionally of one till and one
// cashier, by kind, with their totals (aggregates of the same rows), the selected voucher's lines, a
// line's return, the CSV export, the printed grid, the current-account total and the deletion of all
// sales. Made anew for each use; the lists are the data module's IBQFac and IBQDet.

#include "VoucherSummary.h"

#include <QWidget>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace data {
class DataGrid;
class FinderEdit;
}

namespace backoffice {

class Tdm;

class TFresumen : public QWidget {
    Q_OBJECT
public:
    explicit TFresumen(Tdm& dm, QWidget* parent = nullptr);

    // Filter panel "SELECCIONE LA FECHA Y TIPO DE RESUMEN".
    QDateEdit* fecha = nullptr;
    QDateEdit* fecha2 = nullptr;
    QLineEdit* Eturno = nullptr;
    QComboBox* cajero = nullptr; // item data: CAJEROS.ID; the empty first item is no cashier
    QGroupBox* r1 = nullptr;
    QButtonGroup* r1Items = nullptr;
    data::FinderEdit* NF = nullptr;

    data::DataGrid* DBGrid1 = nullptr;
    data::DataGrid* DBGrid2 = nullptr;
    QAction* Devolucion1 = nullptr; // "DEVOLUCION"

    QLineEdit* Cuneto = nullptr;
    QLineEdit* Cuiva = nullptr;
    QLineEdit* cutotal = nullptr;
    QLineEdit* CANT_COMP = nullptr;
    QLabel* LabTotal = nullptr; // after "TOTAL:"

    QPushButton* BAplicar = nullptr;
    QPushButton* BCancelar = nullptr;
    QPushButton* BBorrar = nullptr;
    QPushButton* BExportar = nullptr;
    QPushButton* BImprimir = nullptr;
    QPushButton* BCtaCte = nullptr;
    QPushButton* BVentasArt = nullptr;
    QPushButton* BCerrar = nullptr;

    // The buttons' actions.
    void applyFilter();
    void cancelFilter();
    void deleteAll();
    void exportVatBook();
    void printSummary();
    void showCurrentAccount();
    void showSalesByArticle();
    void showReturns();

    static QString moneyText(double value); // "$ ,0.000;-$ ,0.000", without grouping

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void loadCashiers();
    void loadLines();
    void showTotals(const VoucherTotals& totals);

    Tdm& dm_;
};

} // namespace backoffice
