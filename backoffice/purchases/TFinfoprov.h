#pragma once
// "Informe de compras por proveedor": picks a supplier and a period and previews TQRinfoprov.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace backoffice {

class Tdm;

class TFinfoprov : public QWidget {
    Q_OBJECT
public:
    explicit TFinfoprov(Tdm& dm, QWidget* parent = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr; // "Seleccione el proveedor"
    QDateEdit* F1 = nullptr;
    QDateEdit* F2 = nullptr;
    QPushButton* BVista = nullptr;  // "&Vista previa"
    QPushButton* BCerrar = nullptr; // "&Cerrar"

    void preview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadSuppliers();

    Tdm& dm_;
};

} // namespace backoffice
