#pragma once
// "DATOS DEL CLIENTE": the buyer of an invoice. The cashier finds a customer by document number, checks
// or types the buyer and opens invoice A or B (or a quote) on the sale screen; the typed buyer is then
// written back to the customer that was found.

#include "invoice/CustomerSearch.h"
#include "document/TillSale.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace invoice {

class TFAC_cli : public QDialog {
    Q_OBJECT
public:
    explicit TFAC_cli(const document::TillSale& sale, QWidget* parent = nullptr);

    // Shown: customer number "0", search for "CONSUMIDOR FINAL".
    void FormShow();
    // Enter in the search box.
    void searchCustomer();
    // "Factura &A", "Factura &B": true when the invoice opened (the window then closes).
    bool invoiceA() { return openInvoice(QLatin1Char('A')); }
    bool invoiceB() { return openInvoice(QLatin1Char('B')); }
    void quote(); // "Presupuesto &P"
    void closeAndReset();      // "&CERRAR"

    // The customer the last search found (none when it found nobody).
    const std::optional<ClienteEncontrado>& foundCustomer() const { return encontrado_; }

    QLineEdit* buscar;
    QLineEdit* Ednombre;
    QLineEdit* EdCuit;
    QComboBox* Comboiva;
    QComboBox* Combodoc;
    QLineEdit* EdiDom;
    QLineEdit* Edomi2;
    QLineEdit* Edlista;  // the found customer's LISTA
    QLineEdit* DBEdit1;  // hidden: the found customer's ID
    QLineEdit* DBEdit2;  // hidden: its NOMBRE
    QLineEdit* edz;      // hidden: its IDZONA, the zone of the stored sale
    QLineEdit* id;       // hidden: the customer number of the stored sale
    QPushButton* BFacturaA;
    QPushButton* BFacturaB;
    QPushButton* BPresupuesto;
    QPushButton* BCerrar;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void copyFoundCustomer();
    void mirrorBuyer();
    bool openInvoice(QChar letra);
    void writeBackCustomer(const document::BuyerData& buyer);
    void showMessage(const QString& text, bool error = false);

    document::TillSale sale_;
    std::optional<ClienteEncontrado> encontrado_;
};

} // namespace invoice
