#pragma once
// "Abre comprobante de venta": opens a Bematech sale voucher with the buyer's tax id, name and address.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace invoice {

// The texts last sent, kept until the program ends.
struct ComprobanteVenta {
    QString rif, nombre, direccion;
};
inline ComprobanteVenta UltimoComprobanteVenta;

class Tfrm_abrecompvendaex : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_abrecompvendaex(QWidget* parent = nullptr);

    // "&Ejecutar": the library's result (also in RetornoBematech). The window stays open.
    int execute();

    QLineEdit* edt_rif;
    QLineEdit* edt_nombre;
    QLineEdit* edt_direccion;
    QPushButton* BEjecutar; // "&Ejecutar"
    QPushButton* BSalir;    // "&Salir"

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace invoice
