#pragma once
// "Ingreso Pagos": a cash payment for one purchase invoice and the cheques given with it.

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace data {
class DataSource;
class FieldLinks;
class TableDataset;
}

namespace backoffice {

class Tdm;

class TFIngPago : public QDialog {
    Q_OBJECT
public:
    explicit TFIngPago(Tdm& dm, QWidget* parent = nullptr);

    // Before each showing: the invoice's key and the last payment's values as a start.
    void prepare(qint64 invoiceId);

    QLineEdit* EID_FAC_COMPRAS = nullptr; // "Nº Asiento Factura:"
    QLineEdit* pagocontado = nullptr;     // "Pago Contado:"
    QDateEdit* fechaPago = nullptr;       // "Fecha:"
    QPushButton* BGrabar = nullptr;       // "Grabar P. Contado"

    data::TableDataset* Tcheques = nullptr;
    QLineEdit* EID = nullptr;
    QLineEdit* Numcheque = nullptr;
    QLineEdit* DBDateEdit1 = nullptr; // FECHAVENCE
    QLineEdit* DBDateEdit2 = nullptr; // FECHADEPOSITO
    QLineEdit* DBEdit6 = nullptr;     // BANCO
    QLineEdit* DBEdit7 = nullptr;     // TOTAL
    QLineEdit* EIDFAC = nullptr;      // IDPAGOCOMPRA
    QPushButton* BNuevo = nullptr;    // "&Nuevo Cheque"
    QPushButton* BBorrar = nullptr;   // "&Borrar Cheque"
    QPushButton* BCancelar = nullptr; // "&Cancelar"
    QPushButton* BGuardar = nullptr;  // "&Guardar"
    QPushButton* BSalir = nullptr;    // "&Salir"

    bool saveCashPayment(); // false when nothing was stored (the message was shown)
    qint64 lastPayment() const { return lastPayment_; }

private:
    void updateButtons();

    Tdm& dm_;
    data::DataSource* source_ = nullptr;
    data::FieldLinks* links_ = nullptr;
    qint64 lastPayment_ = 0;
};

} // namespace backoffice
