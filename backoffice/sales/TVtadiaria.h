#pragma once
// "VENTAS DIARIAS": sales, cost and profit by article over a date range, for every article or one
// category, printed by TQRStock3; and a till's VAT and gross-income totals shown by TFIVAIB.

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace backoffice {

class Tdm;

class TVtadiaria : public QWidget {
    Q_OBJECT
public:
    explicit TVtadiaria(Tdm& dm, QWidget* parent = nullptr);

    QGroupBox* rg1 = nullptr; // "Opciones: "
    QButtonGroup* rg1Items = nullptr; // 0 "Todos los Productos", 1 "Ventas por Rubros"
    QLabel* LabRubro = nullptr;
    QComboBox* EditR = nullptr; // "Rubro"
    QDateEdit* Date1 = nullptr;
    QDateEdit* Date2 = nullptr;
    QLineEdit* Ed_numcaja = nullptr; // "Caja Nº:"
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // "Cancelar"
    QPushButton* BitBtn3 = nullptr; // "Totales por IVA-I.B"

    void print();
    void showVatTotals();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optionChanged();
    void loadCategories();

    Tdm& dm_;
};

} // namespace backoffice
