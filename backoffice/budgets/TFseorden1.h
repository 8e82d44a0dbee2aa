#pragma once
// "Seleccione un PRESUPUESTO para imprimir.": a stored budget picked by date and customer and printed
// as TFrepPresup; it can also empty every budget.

#include <QDialog>

class QDateEdit;
class QPushButton;

namespace data {
class DataGrid;
class FinderEdit;
}

namespace backoffice {

class Tdm;

class TFseorden1 : public QDialog {
    Q_OBJECT
public:
    explicit TFseorden1(Tdm& dm, QWidget* parent = nullptr);

    QDateEdit* Fecha1 = nullptr;
    data::FinderEdit* np = nullptr;
    data::DataGrid* Grid = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;
    QPushButton* BBorrar = nullptr; // "&Borrar Todo"

    // The budget window, closed when a budget is printed.
    void setBudgetWindow(QWidget* window) { budgetWindow_ = window; }

    void search();
    void print();
    void clearAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    Tdm& dm_;
    QWidget* budgetWindow_ = nullptr;
};

} // namespace backoffice
