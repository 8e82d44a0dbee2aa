/*
 * Builds a dialog with two halves: a cash payment handed to SupplierPayments::recordCash(), and a
 * cheque form bound to the CHEQUES table through Tcheques, source_ and links_. They meet in
 * lastPayment_, the key returned for the cash payment, which a new cheque then takes as its
 * IDPAGOCOMPRA. prepare() opens the table and loads starting values; until the table is open, new
 * and delete stay disabled. Database work starts the shared transaction of dm_ if needed, and
 * errors are shown to the user rather than passed to the caller.
 */
#include "TFIngPago.h"

#include "ErrorDictionary.h"
#include "SupplierPayments.h"
#include "Tdm.h"
#include "data/FieldLinks.h"
#include "data/TableDataset.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFIngPago::TFIngPago(Tdm& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
{
    setObjectName(QStringLiteral("FIngPago"));
    setWindowTitle(QStringLiteral("Ingreso Pagos"));
    auto* layout = new QVBoxLayout(this);
    auto* cash = new QFormLayout;
    EID_FAC_COMPRAS = new QLineEdit(QStringLiteral("0"), this);
    EID_FAC_COMPRAS->setObjectName(QStringLiteral("EID_FAC_COMPRAS"));
    cash->addRow(QStringLiteral("Nº Asiento Factura:"), EID_FAC_COMPRAS);
    pagocontado = new QLineEdit(this);
    pagocontado->setObjectName(QStringLiteral("pagocontado"));
    cash->addRow(QStringLiteral("Pago Contado:"), pagocontado);
    fechaPago = new QDateEdit(ui::Clock::instance().today(), this);
    fechaPago->setObjectName(QStringLiteral("fechaPago"));
    fechaPago->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cash->addRow(QStringLiteral("Fecha:"), fechaPago);
    BGrabar = new QPushButton(QStringLiteral("Grabar P. Contado"), this);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    cash->addRow(BGrabar);
    layout->addLayout(cash);

    Tcheques = new data::TableDataset(dm.session(), QStringLiteral("Tcheques"), QStringLiteral("CHEQUES"), this);
    source_ = new data::DataSource(Tcheques, this);
    links_ = new data::FieldLinks(source_, this);
    auto* group = new QGroupBox(QStringLiteral("Ingreso Cheque"), this);
    auto* form = new QFormLayout(group);
    // Creates one edit, stores it in the member passed by reference and binds it to a CHEQUES
    // field. It needs group, form and links_ to exist already, and the order of the calls below is
    // the order of the rows on screen.
    const auto edit = [&](QLineEdit*& e, const char* name, const QString& caption, const QString& field, data::FieldKind kind) {
        e = new QLineEdit(group);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, e);
        links_->link(e, field, kind, caption);
    };
    edit(EID, "EID", QStringLiteral("ID"), QStringLiteral("ID"), data::FieldKind::WholeNumber);
    edit(Numcheque, "Numcheque", QStringLiteral("Nº CHEQUE"), QStringLiteral("CHEQUENRO"), data::FieldKind::Text);
    edit(DBDateEdit1, "DBDateEdit1", QStringLiteral("FECHA VENCE"), QStringLiteral("FECHAVENCE"), data::FieldKind::Date);
    edit(DBDateEdit2, "DBDateEdit2", QStringLiteral("FECHA DEPOSITO"), QStringLiteral("FECHADEPOSITO"), data::FieldKind::Date);
    edit(DBEdit6, "DBEdit6", QStringLiteral("BANCO"), QStringLiteral("BANCO"), data::FieldKind::Text);
    edit(DBEdit7, "DBEdit7", QStringLiteral("IMPORTE CHEQUE"), QStringLiteral("TOTAL"), data::FieldKind::Number);
    // Has the same caption as the cash field at the top but holds another value: the key of a
    // payment, taken from lastPayment_ for a new cheque, not the number in EID_FAC_COMPRAS.
    edit(EIDFAC, "EIDFAC", QStringLiteral("Nº Asiento Factura:"), QStringLiteral("IDPAGOCOMPRA"), data::FieldKind::WholeNumber);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    BNuevo = new QPushButton(QStringLiteral("&Nuevo Cheque"), this);
    BBorrar = new QPushButton(QStringLiteral("&Borrar Cheque"), this);
    BCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    BSalir = new QPushButton(QStringLiteral("&Salir"), this);
    for (QPushButton* b : {BNuevo, BBorrar, BCancelar, BGuardar, BSalir})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(BGrabar, &QPushButton::clicked, this, [this] { saveCashPayment(); });
    connect(BNuevo, &QPushButton::clicked, this, [this] {
        guarded(this, [this] {
            // append() has to come first, so that setValue() writes into the new row and not into
            // the cheque that was current. With lastPayment_ still 0 the field is left for the
            // user to fill in.
            Tcheques->append();
            // The cheque belongs to the payment just recorded.
            if (lastPayment_ > 0)
                Tcheques->setValue(QStringLiteral("IDPAGOCOMPRA"), lastPayment_);
            // The key was set on the dataset in code, not typed into EIDFAC, so the linked edits
            // are refreshed afterwards to show it.
            links_->refresh();
        });
    });
    connect(BBorrar, &QPushButton::clicked, this, [this] {
        if (ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?")))
            guarded(this, [this] { Tcheques->remove(); });
    });
    connect(BCancelar, &QPushButton::clicked, this, [this] { Tcheques->cancel(); });
    connect(BGuardar, &QPushButton::clicked, this, [this] {
        guarded(this, [this] {
            // The edits are submitted before the row is posted. Both calls share one guarded
            // block, so an exception from submit() skips post().
            links_->submit();
            Tcheques->post();
        });
    });
    connect(BSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(Tcheques, &data::Dataset::stateChanged, this, &TFIngPago::updateButtons);
    connect(Tcheques, &data::Dataset::reset, this, &TFIngPago::updateButtons);
    // No signal has arrived since the connections were made, so the first button state is set by
    // hand.
    updateButtons();
}

// Only the key comes from the argument. The amount and date come from the PAGOSPRO row with the
// highest ID, whichever invoice it belongs to, and an empty table leaves both fields as they were.
void TFIngPago::prepare(qint64 invoiceId)
{
    EID_FAC_COMPRAS->setText(QString::number(invoiceId));
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!Tcheques->active())
            Tcheques->open();
        db::Query q(dm_.session().transaction(),
            QStringLiteral("select first 1 PAGO_CONTADO, FECHA from PAGOSPRO order by ID desc"));
        q.exec();
        if (q.next()) {
            pagocontado->setText(q.asString(QStringLiteral("PAGO_CONTADO")));
            // A row without a usable FECHA keeps the date already shown.
            if (q.value(QStringLiteral("FECHA")).isValid())
                fechaPago->setDate(q.value(QStringLiteral("FECHA")).toDate());
        }
    });
}

// Passes the key and amount as raw text, so bad input comes back as PaymentInputError. The commit
// is handed over as a callback, which leaves its timing to recordCash().
bool TFIngPago::saveCashPayment()
{
    try {
        dm_.startIfInactive();
        lastPayment_ = SupplierPayments::recordCash(dm_.session().transaction(), EID_FAC_COMPRAS->text(),
            pagocontado->text(), fechaPago->date(), [this] { dm_.commitAndReopen(); });
    } catch (const PaymentInputError& e) {
        // An exception means the assignment above never completed, so lastPayment_ still holds the
        // key of the previous payment.
        ui::DialogService::instance().error(this, e.message());
        return false;
    } catch (const std::exception& e) {
        AppException(this, e);
        return false;
    }
    // The payment is recorded by now, so opening the cheques has its own guarded call, outside the
    // try, and a failure here does not lead to the false result.
    guarded(this, [this] { Tcheques->open(); });
    return true;
}

void TFIngPago::updateButtons()
{
    // For example, an open table without rows enables only new; after append() the state is
    // Insert, so new and delete go off and cancel and save come on.
    const bool open = Tcheques->active();
    const bool editing = Tcheques->state() == data::DatasetState::Edit || Tcheques->state() == data::DatasetState::Insert;
    BNuevo->setEnabled(open && !editing);
    BBorrar->setEnabled(open && !editing && !Tcheques->isEmpty());
    BCancelar->setEnabled(editing);
    BGuardar->setEnabled(editing);
}

} // namespace backoffice
