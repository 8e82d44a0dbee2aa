#pragma once
// "FALTANTES": the stock list of the articles below their minimum, of every category or of one.

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace backoffice {

class Tdm;

class TFSFALTAN : public QDialog {
    Q_OBJECT
public:
    explicit TFSFALTAN(Tdm& dm, QWidget* parent = nullptr);

    QRadioButton* Todos = nullptr;    // rg1: "Todos los productos"
    QRadioButton* PorRubro = nullptr; // rg1: "Faltantes por rubro"
    QComboBox* EditR = nullptr;
    QPushButton* BOK = nullptr;
    QPushButton* BCancelar = nullptr;

    void listMissing();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void loadCategories();

    Tdm& dm_;
};

} // namespace backoffice
