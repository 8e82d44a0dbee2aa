#pragma once
// "Comisiones": one seller's sales of one day, cash and current account, with their totals, printed
// by TQRcomi.

#include "SellerDay.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace data {
class DataGrid;
class QueryDataset;
class TableDataset;
}

namespace backoffice {

class Tdm;

class TFcomision : public QWidget {
    Q_OBJECT
public:
    explicit TFcomision(Tdm& dm, QWidget* parent = nullptr);

    QDateEdit* fecha = nullptr;
    QLineEdit* Edit1 = nullptr;   // "Código del vendedor"
    QCheckBox* Chk1 = nullptr;    // "&Detallado"
    data::QueryDataset* qdet = nullptr;
    data::QueryDataset* qcc = nullptr;
    data::TableDataset* tabladet = nullptr; // the current sale's lines
    data::DataGrid* DBGrid1 = nullptr;      // qdet
    data::DataGrid* DBGrid2 = nullptr;      // qcc
    data::DataGrid* DBGrid3 = nullptr;      // tabladet
    QLineEdit* tprun = nullptr;   // "TOTAL CONTADO"
    QLineEdit* Edit2 = nullptr;   // "TOTAL C. CTES."
    QPushButton* BitBtn1 = nullptr; // "Calcular"
    QPushButton* BitBtn2 = nullptr; // print
    QPushButton* BitBtn3 = nullptr; // "&Cerrar"

    void calculate();
    void print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SellerDayTotals run(SellerDay::Order order);

    Tdm& dm_;
};

} // namespace backoffice
