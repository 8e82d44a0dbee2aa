#pragma once
// "Agregar pagos a Cta. Cte.": one payment on the selected sale of the current-account window.

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace backoffice {

class CurrentAccount;

class TFpagoscc : public QDialog {
    Q_OBJECT
public:
    explicit TFpagoscc(CurrentAccount& account, QWidget* parent = nullptr);
    // Before each showing: the customer's name and the default texts, date and amount.
    void prepare(const QString& customerName);

    QLabel* Lcliente = nullptr;
    QLineEdit* Enumfac = nullptr;   // "Num. de Factura:"
    QLineEdit* Edetalle = nullptr;  // "Descripción:"
    QDateEdit* Efecha = nullptr;    // "Fecha:"
    QLineEdit* Eimporte = nullptr;  // "Importe:"
    QPushButton* BGuardar = nullptr; // "&Guardar Pago"
    QPushButton* BSalir = nullptr;   // "&Salir"

    void savePayment();

private:
    CurrentAccount& account_;
};

} // namespace backoffice
