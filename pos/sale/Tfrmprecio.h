#pragma once
// "Precio": the unit price of an article that has none, typed by the cashier.

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace sale {

class Tfrmprecio : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprecio(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QDoubleSpinBox* precio0;
    QPushButton* BOK;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace sale
