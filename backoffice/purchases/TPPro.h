#pragma once
// "Pago a Proveedores": for one purchase invoice, held by its key, what it costs, what was paid and the
// balance; the list of every invoice with its payments (VPAGOS); its paid/owed state; new payments.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace data {
class DataGrid;
class QueryDataset;
}

namespace backoffice {

class Tdm;

class TPPro : public QWidget {
    Q_OBJECT
public:
    explicit TPPro(Tdm& dm, QWidget* parent = nullptr);

    // The invoice the window works on; 0 for none.
    void setInvoice(qint64 id);
    qint64 invoice() const { return invoice_; }
    void setQueryOpener(std::function<void()> open) { openQuery_ = std::move(open); }

    QLabel* NOMBREPRO = nullptr;
    QLabel* NROFAC = nullptr;
    QLabel* CONDICION = nullptr;
    QLabel* ESTADO = nullptr;
    QLabel* TOTAL = nullptr;
    QLabel* ID = nullptr;
    QLabel* IDPROV = nullptr;
    QLabel* Cmonto = nullptr;  // "TOTAL A PAGAR"
    QLabel* Cpagado = nullptr; // "PAGOS"
    QLabel* Csaldo = nullptr;  // "SALDO:"
    data::QueryDataset* Qpagos = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* SpeedButton2 = nullptr; // "&Buscar Factura"
    QPushButton* SpeedButton3 = nullptr; // "Agregar Pago"
    QPushButton* Btn_DetPagos = nullptr; // "Actualizar detalle"
    QPushButton* SpeedButton4 = nullptr; // "Cambiar Estado"
    QPushButton* SpeedButton1 = nullptr; // "&Imprimir resúmen de pagos"
    QPushButton* BitBtn1 = nullptr;      // "&Cerrar"

    void refreshPayments();
    void switchState();
    void addPayment();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showInvoice();

    Tdm& dm_;
    qint64 invoice_ = 0;
    std::function<void()> openQuery_;
};

} // namespace backoffice
