#pragma once
// "Totales IVA IB": the VAT and gross-income totals of a till over a date range (SP_IMPUESTOS).

#include <QWidget>

class QPushButton;

namespace data {
class DataGrid;
class QueryDataset;
}

namespace backoffice {

class Tdm;

class TFIVAIB : public QWidget {
    Q_OBJECT
public:
    explicit TFIVAIB(Tdm& dm, QWidget* parent = nullptr);

    data::QueryDataset* IBQuery1 = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Cerrar"

    // Runs the totals of the till and shows the window.
    void showTotals(const QDate& from, const QDate& to, int till);
};

} // namespace backoffice
