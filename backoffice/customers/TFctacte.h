#pragma once
// "Cuentas Corrientes": a customer's current-account sales, their lines and payments, the account's
// figures and the balance written back to the customer. Runs modally; what it computes and writes
// is in CurrentAccount.

#include "CurrentAccount.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace data {
class DataGrid;
class DataSource;
}

namespace backoffice {

class TFpagoscc;
class TFrepPAGOS;

class TFctacte : public QDialog {
    Q_OBJECT
public:
    TFctacte(Tdm& dm, TFrepPAGOS& report, QWidget* parent = nullptr);
    ~TFctacte() override;

    CurrentAccount& account() { return *account_; }
    // "Agregar Pago" shows this window (created after this one at start-up).
    void setPaymentWindow(TFpagoscc* window) { paymentWindow_ = window; }
    TFpagoscc* paymentWindow() const { return paymentWindow_; }

    // "C&uenta Cte." of the customers window: amounts to 0, the tables restricted to the customer.
    void prepareFor(qint64 customer);

    QLineEdit* EditNcli = nullptr;      // "N. Cliente"
    QPushButton* BBuscar = nullptr;     // "&Buscar"
    QLabel* LCliente = nullptr;         // the customer's name
    QPushButton* BCerrar = nullptr;     // "&CERRAR"
    QTabWidget* PageControl1 = nullptr; // "Resúmen", "Comprobantes", "Pagos"
    QWidget* TabResumen = nullptr;
    QWidget* TabComprobantes = nullptr;
    QWidget* TabPagos = nullptr;
    QLabel* DEUDA = nullptr;
    QLabel* TPAGOS = nullptr;
    QLabel* SALDO = nullptr;
    QPushButton* BActualizar = nullptr; // "&Actualizar Ficha del Cliente"
    data::DataGrid* GridFacturas = nullptr;
    data::DataGrid* GridDetalle = nullptr;
    QMenu* PopupDetalle = nullptr;      // "BORRAR ITEM"
    QPushButton* BEliminar = nullptr;   // "Eliminar Comprobante"
    data::DataGrid* GridPagos = nullptr;
    data::DataSource* DSpagos = nullptr;
    QPushButton* BBorrar = nullptr;     // "&Borrar Comprobantes"
    QPushButton* BImprimir = nullptr;   // "Imprimir resúmen"
    QPushButton* BAgregar = nullptr;    // "Agregar Pago"
    QLabel* LSumaFacturas = nullptr;    // running sum of TOTAL
    QLabel* LSumaPagos = nullptr;       // running sum of PAGO

    double debt() const { return deuda_; }
    double paidTotal() const { return tpagos_; }
    double balance() const { return deuda_ - tpagos_; }
    TFrepPAGOS& summaryReport() const { return report_; }

    // The commands, as their buttons run them.
    void search();
    void restrictPayments();
    void addPayment();
    void deleteVouchers();
    void deleteItem();
    void deleteVoucher();
    void refreshBalance();
    void closeAccount();
    void printSummary();

    static QString currencyText(double value); // ",0.00 $"

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void setAmounts(double debt, double paid);
    void computeTotals();
    void showSums();

    Tdm& dm_;
    CurrentAccount* account_ = nullptr;
    TFrepPAGOS& report_;
    TFpagoscc* paymentWindow_ = nullptr;
    double deuda_ = 0;
    double tpagos_ = 0;
};

} // namespace backoffice
