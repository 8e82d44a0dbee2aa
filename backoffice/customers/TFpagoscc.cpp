/*
 * Collects one payment in a small form and hands it to the CurrentAccount the window was built
 * with. prepare() writes the defaults, the user edits them, and savePayment() passes the four
 * inputs on and turns the outcome into a message and a dialog result. The widgets are the only
 * place the entry lives, so a showing without prepare() would still hold the previous one. The
 * account is kept by reference and must outlive the window.
 */
#include "TFpagoscc.h"

#include "CurrentAccount.h"
#include "schema/ValueCodes.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFpagoscc::TFpagoscc(CurrentAccount& account, QWidget* parent)
    : QDialog(parent)
    , account_(account)
{
    setObjectName(QStringLiteral("Fpagoscc"));
    setWindowTitle(QStringLiteral("Agregar pagos a Cta. Cte."));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("CLIENTE:"), this));
    Lcliente = new QLabel(this);
    Lcliente->setObjectName(QStringLiteral("Lcliente"));
    top->addWidget(Lcliente, 1);
    layout->addLayout(top);

    auto* form = new QFormLayout;
    Enumfac = new QLineEdit(this);
    Enumfac->setObjectName(QStringLiteral("Enumfac"));
    Enumfac->setMaxLength(15);
    form->addRow(QStringLiteral("Num. de Factura:"), Enumfac);
    Edetalle = new QLineEdit(this);
    Edetalle->setObjectName(QStringLiteral("Edetalle"));
    // The limit also cuts text set from code, so prepare() can show at most 40 characters of its
    // default description.
    Edetalle->setMaxLength(40);
    form->addRow(QStringLiteral("Descripción:"), Edetalle);
    Efecha = new QDateEdit(this);
    Efecha->setObjectName(QStringLiteral("Efecha"));
    Efecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Efecha->setCalendarPopup(true);
    form->addRow(QStringLiteral("Fecha:"), Efecha);
    Eimporte = new QLineEdit(this);
    Eimporte->setObjectName(QStringLiteral("Eimporte"));
    form->addRow(QStringLiteral("Importe:"), Eimporte);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BGuardar = new QPushButton(QStringLiteral("&Guardar Pago"), this);
    BGuardar->setObjectName(QStringLiteral("BGuardar"));
    BSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BSalir->setObjectName(QStringLiteral("BSalir"));
    buttons->addStretch(1);
    buttons->addWidget(BGuardar);
    buttons->addWidget(BSalir);
    layout->addLayout(buttons);
    connect(BGuardar, &QPushButton::clicked, this, &TFpagoscc::savePayment);
    connect(BSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come last, because prepare() writes to the widgets created above.
    prepare(QString());
}

void TFpagoscc::prepare(const QString& customerName)
{
    Lcliente->setText(customerName);
    Enumfac->setText(QStringLiteral("0"));
    Edetalle->setText(QString::fromUtf8(codes::PaymentOnAccount));
    Efecha->setDate(ui::Clock::instance().today());
    Eimporte->clear();
}

void TFpagoscc::savePayment()
{
    ui::DialogService& dialogs = ui::DialogService::instance();
    try {
        // The amount travels as typed text and is not checked here; input the account cannot
        // accept comes back as an exception.
        account_.addPayment({Eimporte->text(), Edetalle->text(), Efecha->date(), Enumfac->text()});
    } catch (const std::exception&) {
        // Nothing was stored: the statement failed before the commit, or never ran.
        dialogs.error(this, QStringLiteral("Error al insertar el pago, verifique los datos!"));
        // A failed save closes the window too, with the Rejected result, so the caller can tell it
        // from a stored payment.
        reject();
        return;
    }
    dialogs.info(this, QStringLiteral("Se insertó el pago correspondiente. "));
    accept();
}

} // namespace backoffice
