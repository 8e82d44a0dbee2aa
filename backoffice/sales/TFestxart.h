#pragma once
// "Estadisticas por Articulo": the units of one article sold on one day.

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace backoffice {

class Tdm;

class TFestxart : public QWidget {
    Q_OBJECT
public:
    explicit TFestxart(Tdm& dm, QWidget* parent = nullptr);

    QLineEdit* Ecod = nullptr;   // "Ingrese el Código"
    QDateEdit* fecha = nullptr;  // "Fecha"
    QLabel* Label3 = nullptr;    // the result after "Cantidad de productos vendidos: "
    QPushButton* BitBtn1 = nullptr; // "&Cerrar"

    void EcodEnter();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
};

} // namespace backoffice
