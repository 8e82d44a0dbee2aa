#pragma once
// "CANTIDAD": the quantity of the article being entered, asked when the options say so.

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace sale {

class Tfrmcanti : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcanti(QWidget* parent = nullptr);

    QLabel* Label1;
    QDoubleSpinBox* Ecantidad;
    QPushButton* BOK;       // "&OK"
    QPushButton* BCancelar; // "&Cancelar"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace sale
