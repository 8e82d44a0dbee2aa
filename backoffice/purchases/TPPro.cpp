/*
 * Shows what one purchase invoice costs, what was paid and what is still owed, and lets the user
 * add payments or switch its state. The key in invoice_ drives everything: setInvoice() stores it,
 * and showInvoice() redraws the labels and figures from the database after each change. The
 * payment grid is separate, as it reads the whole VPAGOS view and is reloaded by
 * refreshPayments(). Changes to state go through SupplierPayments, and new payments through the
 * TFIngPago dialog.
 */
#include "TPPro.h"

#include "ErrorDictionary.h"
#include "SupplierPayments.h"
#include "TFIngPago.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "report/Format.h"
#include "ui/DialogService.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TPPro::TPPro(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("PPro"));
    setWindowTitle(QStringLiteral("Pago a Proveedores"));
    auto* layout = new QVBoxLayout(this);
    auto* panel = new QGroupBox(QStringLiteral("Datos de la factura:"), this);
    auto* form = new QFormLayout(panel);
    // Takes the label pointer by reference, so one call creates the label, stores it in the public
    // member, names it and adds its row.
    const auto field = [&](QLabel*& l, const char* name, const QString& caption) {
        l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, l);
    };
    field(NOMBREPRO, "NOMBREPRO", QStringLiteral("Proveedor:"));
    field(NROFAC, "NROFAC", QStringLiteral("Nº Factura:"));
    field(CONDICION, "CONDICION", QStringLiteral("Condición:"));
    field(ESTADO, "ESTADO", QStringLiteral("Estado:"));
    form->addRow(new QLabel(QStringLiteral("Estados:\nP = Pagado\nD = Debe"), panel));
    field(TOTAL, "TOTAL", QStringLiteral("Total:"));
    field(ID, "ID", QStringLiteral("Nº Asiento:"));
    field(IDPROV, "IDPROV", QString());
    layout->addWidget(panel);

    auto* boxes = new QFormLayout;
    const auto box = [&](QLabel*& l, const char* name, const QString& caption) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        boxes->addRow(caption, l);
    };
    // These three come from SupplierPayments::figures(), whereas the TOTAL label above is read
    // straight from the invoice's row.
    box(Cmonto, "Cmonto", QStringLiteral("TOTAL A PAGAR"));
    box(Cpagado, "Cpagado", QStringLiteral("PAGOS"));
    box(Csaldo, "Csaldo", QStringLiteral("SALDO:"));
    layout->addLayout(boxes);

    // Has no condition on the invoice, so the grid covers the payments of all invoices. It is not
    // opened here: the rows appear once refreshPayments() runs, from its button or after a
    // payment.
    Qpagos = new data::QueryDataset(dm.session(), QStringLiteral("Qpagos"), this);
    Qpagos->setSql(QStringLiteral("SELECT * FROM VPAGOS;"));
    DBGrid1 = new data::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(new data::DataSource(Qpagos, this));
    DBGrid1->setVisibleFields({"ID", "NOMBREPRO", "COMPRA_TOTAL", "NROFAC", "NROFAC1", "NROFAC2", "PAGOS_CONTADO",
        "PAGOS_CHEQUES", "TOTAL_CHEQUES", "BANCO", "CHEQUENRO", "FECHAFAC", "FECHA", "PAGOS_SALDOS", "TOTAL_PAGOS",
        "FECHAVENCE", "FECHAENTREGA"});
    layout->addWidget(new QLabel(QStringLiteral("DETALLE DE PAGOS"), this));
    layout->addWidget(DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    const auto add = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    add(SpeedButton2, "SpeedButton2", QStringLiteral("&Buscar Factura"));
    add(SpeedButton3, "SpeedButton3", QStringLiteral("Agregar Pago"));
    add(Btn_DetPagos, "Btn_DetPagos", QStringLiteral("Actualizar detalle"));
    add(SpeedButton4, "SpeedButton4", QStringLiteral("Cambiar Estado"));
    add(SpeedButton1, "SpeedButton1", QStringLiteral("&Imprimir resúmen de pagos"));
    add(BitBtn1, "BitBtn1", QStringLiteral("&Cerrar"));
    layout->addLayout(buttons);

    // The callback is tested at each click, so it may be set after the window is built, and
    // without one the button does nothing.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { if (openQuery_) openQuery_(); });
    connect(SpeedButton3, &QPushButton::clicked, this, &TPPro::addPayment);
    connect(Btn_DetPagos, &QPushButton::clicked, this, [this] { guarded(this, [this] { refreshPayments(); }); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { guarded(this, [this] { switchState(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { guarded(this, [this] { dm_.startIfInactive(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

// Can be called before the window is shown or the database is connected; showInvoice() then just
// leaves the labels blank. An ID of 0 clears the display.
void TPPro::setInvoice(qint64 id)
{
    invoice_ = id;
    guarded(this, [this] { showInvoice(); });
}

// The transaction has to be active before the supplier file is opened and the invoice is read,
// hence this order. A supplier file that is already open is left as it is.
void TPPro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!dm_.IBprov->active())
            dm_.IBprov->open();
        showInvoice();
    });
}

// Redraws from the database and keeps nothing but the key in the window, so it can be called after
// any change to bring the labels up to date.
void TPPro::showInvoice()
{
    // Cleared first, so an invoice that no longer exists leaves blanks and not the values of the
    // one shown before.
    for (QLabel* l : {NOMBREPRO, NROFAC, CONDICION, ESTADO, TOTAL, ID, IDPROV})
        l->clear();
    if (invoice_ > 0 && dm_.session().connected()) {
        db::Query q(dm_.session().transaction(), QStringLiteral(
            "select ID, IDPROV, NOMBREPRO, NROFAC, NROFAC1, NROFAC2, CONDICION, ESTADO, TOTAL from COMPRAS where ID = :id"));
        q.setParam(QStringLiteral("id"), invoice_);
        q.exec();
        if (q.next()) {
            NOMBREPRO->setText(q.asString(QStringLiteral("NOMBREPRO")));
            // Joins the three parts of the number with hyphens: parts 1, 22 and 333 give
            // "1-22-333". The single arg() call fills all places at once, so a percent sign inside
            // one part is not taken for a placeholder.
            NROFAC->setText(QStringLiteral("%1-%2-%3").arg(q.asString(QStringLiteral("NROFAC")),
                q.asString(QStringLiteral("NROFAC1")), q.asString(QStringLiteral("NROFAC2"))));
            CONDICION->setText(q.asString(QStringLiteral("CONDICION")));
            ESTADO->setText(q.asString(QStringLiteral("ESTADO")));
            TOTAL->setText(report::formatNumber(q.asDouble(QStringLiteral("TOTAL")), 2));
            ID->setText(q.asString(QStringLiteral("ID")));
            IDPROV->setText(q.asString(QStringLiteral("IDPROV")));
        }
    }
    // Without an invoice or a connection the default figures are used and no query is made, so the
    // boxes still get a formatted number.
    const PaymentFigures f = invoice_ > 0 && dm_.session().connected()
        ? SupplierPayments::figures(dm_.session().transaction(), invoice_) : PaymentFigures{};
    Cmonto->setText(report::formatNumber(f.total, 2));
    Cpagado->setText(report::formatNumber(f.paid, 2));
    Csaldo->setText(report::formatNumber(f.balance, 2));
}

// Closing and reopening makes the view run again, which picks up payments stored since the last
// load. The invoice's figures are then redrawn so that grid and boxes agree.
void TPPro::refreshPayments()
{
    dm_.startIfInactive();
    Qpagos->close();
    Qpagos->open();
    showInvoice();
}

// Ignores the click when no invoice is set. The new state is committed before showInvoice() reads
// it back, so the ESTADO label shows what was stored.
void TPPro::switchState()
{
    if (invoice_ <= 0)
        return;
    dm_.startIfInactive();
    SupplierPayments::switchState(dm_.session().transaction(), invoice_);
    // A retaining commit stores the change but keeps the transaction context, so open datasets can
    // go on being used.
    dm_.commitRetaining();
    showInvoice();
}

void TPPro::addPayment()
{
    if (invoice_ <= 0)
        return;
    auto* payment = windows().find<TFIngPago>(QStringLiteral("TFIngPago"));
    // The dialog comes from the window registry, so it is told which invoice to work on before it
    // is run.
    payment->prepare(invoice_);
    ui::DialogService::instance().execDialog(payment);
    // Runs whatever way the dialog ended, because its result is not looked at; after a cancel it
    // just reads the same data again.
    guarded(this, [this] { refreshPayments(); });
}

} // namespace backoffice
