/*
 * Runs the buyer window that comes before an invoice or a quote: it searches a customer, lets the
 * cashier edit the buyer and opens the document through the till's sale steps. Each showing starts
 * with a search whose result fills the fields, and text edits are copied to the sale screen as
 * they happen. An invoice is opened first, and only then is the typed buyer written back to the
 * customer. The last search's result is shared by these steps: it decides whether the buyer
 * carries a customer number and whether there is a row to write back to.
 */
#include "invoice/TFAC_cli.h"

#include "printers/BuyerCodes.h"

#include "ui/DialogService.h"
#include "ui/UpperCaseValidator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace invoice {

using printers::itemByDigit;
using printers::documentItems;
using printers::vatItems;
using printers::kDocSinCalificador;
using printers::kIvaConsumidorFinal;

namespace {

Q_LOGGING_CATEGORY(lcBuyer, "pos.invoice.buyer")

const QString kConsumidorFinal = QStringLiteral("CONSUMIDOR FINAL");
// What the sale screen holds and the sale stores (its Ednombre, FACTURAS.CUIT): the printer gets no more.
constexpr int kNombreMax = 30;
constexpr int kNumeroMax = 15;

// A maxLength of 0 leaves Qt's own limit in place. The validator is a child of the edit and is
// deleted with it.
QLineEdit* newEdit(QWidget* parent, const char* name, bool upper, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (upper)
        e->setValidator(new ui::UpperCaseValidator(e));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox* newCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true); // a customer's stored text need not be one of the items
    // Without this, Enter on a typed text would add it to the list as a new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentText(text);
    return c;
}

QLineEdit* newHidden(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setVisible(false);
    // Read-only stops typing, not setText, so the code can still fill these fields.
    e->setReadOnly(true);
    return e;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a QDialog, Enter clicks an auto-default button. With that off, Enter in the search box
    // runs the search and does not also open an invoice.
    b->setAutoDefault(false);
    return b;
}

void setBackground(QWidget* w, Qt::GlobalColor colour)
{
    // Works on a copy of the widget's palette, so its other colours stay as they are.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

} // namespace

TFAC_cli::TFAC_cli(const document::TillSale& sale, QWidget* parent) : QDialog(parent), sale_(sale)
{
    setObjectName(QStringLiteral("FAC_cli"));
    setWindowTitle(QStringLiteral("DATOS DEL CLIENTE"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    // The controls must exist before the connections below. Their initial texts are also set
    // before anything is connected, so building the window does not overwrite the buyer on the
    // sale screen.
    createControls();

    connect(buscar, &QLineEdit::returnPressed, this, &TFAC_cli::searchCustomer);
    // textChanged also fires for setText, so fields filled by a search or by the closing reset are
    // copied to the sale screen just like typed ones.
    for (QLineEdit* e : {Ednombre, EdCuit, EdiDom, Edomi2})
        connect(e, &QLineEdit::textChanged, this, &TFAC_cli::mirrorBuyer);
    connect(BFacturaA, &QPushButton::clicked, this, &TFAC_cli::invoiceA);
    connect(BFacturaB, &QPushButton::clicked, this, &TFAC_cli::invoiceB);
    connect(BPresupuesto, &QPushButton::clicked, this, &TFAC_cli::quote);
    connect(BCerrar, &QPushButton::clicked, this, &TFAC_cli::closeAndReset);
    for (QWidget* w : std::initializer_list<QWidget*>{buscar, Ednombre, EdCuit, Comboiva, Combodoc, EdiDom, Edomi2})
        w->installEventFilter(this);
}

void TFAC_cli::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // Adds one grid row: the caption, the field and, if given, a widget to its right. The row
    // counter is captured by reference, so the order of the calls is the order on screen.
    auto label = [&](const QString& text, QWidget* field, QWidget* after = nullptr) {
        grid->addWidget(new QLabel(text, this), row, 0);
        grid->addWidget(field, row, 1);
        if (after)
            grid->addWidget(after, row, 2);
        ++row;
    };

    buscar = newEdit(this, "buscar", true);
    buscar->setToolTip(QStringLiteral("Solo números, sin guiones, puntos o barras."));
    label(QStringLiteral("Buscar por CUIT o DNI:"), buscar);

    Ednombre = newEdit(this, "Ednombre", true, kNombreMax);
    Ednombre->setText(kConsumidorFinal);
    label(QStringLiteral("NOMBRE DEL CLIENTE"), Ednombre);

    Comboiva = newCombo(this, "Comboiva", vatItems(), kIvaConsumidorFinal);
    label(QStringLiteral("RESPONSABILIDAD IVA"), Comboiva);

    Combodoc = newCombo(this, "Combodoc", documentItems(), kDocSinCalificador);
    label(QStringLiteral("TIPO DE DOCUMENTO"), Combodoc);

    EdCuit = newEdit(this, "EdCuit", false, kNumeroMax);
    // A number with letters or signs could no longer be found by the search: digits and a CUIT's dashes.
    EdCuit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), EdCuit));
    // setText is not held back by the validator, which restricts typing only; a stored number with
    // other characters can therefore still appear here.
    EdCuit->setText(QStringLiteral("00000000"));
    EdCuit->setToolTip(QStringLiteral("No ingrese guiones ( _ ) ni barras ( / )"));
    label(QStringLiteral("Nº CUIT/ Nº DOC"), EdCuit);

    EdiDom = newEdit(this, "EdiDom", true, 30);
    label(QStringLiteral("Domicilio"), EdiDom);
    Edomi2 = newEdit(this, "Edomi2", true, 30);
    label(QString(), Edomi2, new QLabel(QStringLiteral("< Linea 2 domicilio."), this));

    Edlista = newEdit(this, "Edlista", false);
    Edlista->setReadOnly(true);
    Edlista->setFocusPolicy(Qt::NoFocus);
    label(QStringLiteral("Lista de Precios"), Edlista);

    DBEdit1 = newHidden(this, "DBEdit1");
    DBEdit2 = newHidden(this, "DBEdit2");
    edz = newHidden(this, "edz");
    id = newHidden(this, "id");
    id->setText(QStringLiteral("0"));

    layout->addWidget(new QLabel(QStringLiteral("Utilice la tecla TAB, para moverse entre los cuadros."), this));
    layout->addWidget(new QLabel(QStringLiteral("Una vez cargados todos los datos, pulse\n"
                                                "ALT + A para abrir una factura tipo \"A\" o\n"
                                                "ALT + B para abrir una factura tipo \"B\" o\n"
                                                "ALT + P para abrir un Presupuesto tipo \"P\""),
        this));

    auto* buttons = new QHBoxLayout;
    BFacturaA = newButton(this, "BFacturaA", QStringLiteral("Factura &A"));
    BFacturaB = newButton(this, "BFacturaB", QStringLiteral("Factura &B"));
    BPresupuesto = newButton(this, "BPresupuesto", QStringLiteral("Presupuesto &P"));
    BCerrar = newButton(this, "BCerrar", QStringLiteral("&CERRAR"));
    for (QPushButton* b : {BFacturaA, BFacturaB, BPresupuesto, BCerrar})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

void TFAC_cli::showMessage(const QString& text, bool error)
{
    auto& dialogs = ui::DialogService::instance();
    if (error)
        dialogs.error(this, text);
    else
        dialogs.info(this, text);
}

// Runs at each showing, not just the first, so a window that is shown again does not keep the
// previous buyer.
void TFAC_cli::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFAC_cli::FormShow()
{
    id->setText(QStringLiteral("0"));
    // This text goes through the normal search and is compared with DOCUMEN, not with the name. If
    // no customer's DOCUMEN starts with it, the fields are emptied and the cashier is asked to
    // search.
    buscar->setText(kConsumidorFinal);
    searchCustomer();
    buscar->setFocus();
}

void TFAC_cli::searchCustomer()
{
    // Dropped before the query, so a search that throws leaves no customer behind and a later
    // invoice cannot be tied to the one found earlier.
    encontrado_.reset();
    QString error;
    try {
        encontrado_ = CustomerSearch::findByDocument(sale_.transaction(), buscar->text());
    } catch (const db::DbError& e) {
        error = e.message();
    }
    // The fields are updated before any message box opens, so the cashier does not see the former
    // customer's data behind it.
    copyFoundCustomer();
    buscar->clear();
    if (!error.isEmpty())
        showMessage(QStringLiteral("No se pudo buscar el cliente: %1").arg(error), true);
    else if (!encontrado_)
        showMessage(QStringLiteral("Busque el cliente en el cuadro superior!"));
}

void TFAC_cli::copyFoundCustomer()
{
    // With nothing found, an empty customer stands in and the same assignments below blank the
    // fields.
    const ClienteEncontrado c = encontrado_.value_or(ClienteEncontrado{});
    const bool found = encontrado_.has_value();
    DBEdit1->setText(found ? QString::number(c.id) : QString());
    DBEdit2->setText(c.nombre);
    edz->setText(c.idzona);
    Edlista->setText(c.lista);
    // A buyer not found is no longer the customer found before.
    id->setText(found ? QString::number(c.id) : QStringLiteral("0"));
    // Longer stored data is cut to what the sale can hold: a name of 40 characters keeps its first
    // 30, a number of 18 its first 15.
    Ednombre->setText(c.nombre.left(kNombreMax));
    Combodoc->setCurrentText(c.tipodoc);
    EdCuit->setText(c.documen.left(kNumeroMax));
    EdiDom->setText(c.dom.left(EdiDom->maxLength()));
    Comboiva->setCurrentText(c.respiva);
    mirrorBuyer(); // the combos too, which the edits' copies went out before
}

// Sends the whole buyer each time, not just the changed field. A copy refused because another sale
// step is running is therefore made good by the next one.
void TFAC_cli::mirrorBuyer()
{
    document::BuyerData typed;
    typed.nombre = Ednombre->text();
    typed.numero = EdCuit->text();
    typed.Comboiva = Comboiva->currentText();
    typed.Combodoc = Combodoc->currentText();
    typed.domicilio1 = EdiDom->text();
    sale_.run([this, &typed] { sale_.document.showBuyer(typed); });
}

bool TFAC_cli::openInvoice(QChar letra)
{
    // The combos are editable, so their text may match no item. Both are checked before the
    // printer is involved: a failed check leaves nothing opened, and the focus goes to the combo
    // to correct.
    const auto iva = itemByDigit(vatItems(), Comboiva->currentText());
    if (!iva) {
        showMessage(QStringLiteral("Elija la responsabilidad IVA del cliente en la lista."));
        Comboiva->setFocus();
        return false;
    }
    const auto doc = itemByDigit(documentItems(), Combodoc->currentText());
    if (!doc) {
        showMessage(QStringLiteral("Elija el tipo de documento del cliente en la lista."));
        Combodoc->setFocus();
        return false;
    }

    document::BuyerData buyer;
    buyer.letra = letra;
    buyer.nombre = Ednombre->text();
    buyer.numero = EdCuit->text();
    buyer.Comboiva = *iva;
    buyer.Combodoc = *doc;
    buyer.domicilio1 = EdiDom->text();
    buyer.domicilio2 = Edomi2->text();
    // Without a found customer the field keeps its default, and the invoice goes out with the
    // typed data alone.
    if (encontrado_)
        buyer.cliente = encontrado_->id;
    buyer.lista = Edlista->text();
    // Stays false when the step is refused because another one is running, as well as when the
    // invoice did not open. The window then remains with its data for another try.
    bool opened = false;
    sale_.run([this, &buyer, &opened] { opened = sale_.document.buyerInvoice(buyer); });
    if (!opened)
        return false;

    // Comes after the opening, so a customer row is not changed for an invoice that never opened.
    writeBackCustomer(buyer);
    // Makes sure a transaction is active when the window closes. A failure here is only reported:
    // the invoice is already open, so the window still closes and the result is true.
    try {
        db::Transaction& tr = sale_.transaction();
        if (!tr.active())
            tr.start();
    } catch (const db::DbError& e) {
        showMessage(e.message(), true);
    }
    close();
    return true;
}

// The invoice is open on the printer with the typed buyer whatever happens here: the sale keeps that
// buyer, and only a customer the search found takes it over.
void TFAC_cli::writeBackCustomer(const document::BuyerData& buyer)
{
    // Typed data for an unnamed buyer must not end up in the shared rows that stand for all of
    // them.
    if (!encontrado_ || CustomerSearch::isGeneric(encontrado_->id))
        return;
    try {
        // Only the first address line is stored; the second one goes to the invoice alone.
        CustomerSearch::writeBuyer(sale_.transaction(), encontrado_->id, buyer.nombre, buyer.domicilio1, buyer.numero);
    } catch (const db::DbError& e) {
        qCWarning(lcBuyer).noquote() << "cliente" << encontrado_->id << "sin actualizar:" << e.message();
        showMessage(QStringLiteral("No se pudieron guardar los datos del comprador en el cliente %1; puede que otro "
                               "puesto lo esté modificando. La factura sigue abierta con los datos escritos.")
                    .arg(encontrado_->id),
            true);
    }
}

// Passes no buyer and does not check the combos: the sale screen already holds what was copied
// while typing. The window closes only if the quote opened, so a refusal leaves it ready for
// another try.
void TFAC_cli::quote()
{
    bool opened = false;
    sale_.run([this, &opened] { opened = sale_.document.openQuote(); });
    if (opened)
        close();
}

void TFAC_cli::closeAndReset()
{
    try {
        // A failed commit is shown but does not stop the reset, so the cashier can still leave the
        // window.
        sale_.transaction().commitRetaining();
    } catch (const db::DbError& e) {
        showMessage(e.message(), true);
    }
    Ednombre->clear();
    Combodoc->setCurrentText(kDocSinCalificador);
    EdCuit->setText(QStringLiteral("0000000"));
    EdiDom->setText(QStringLiteral("Ninguno"));
    Comboiva->setCurrentText(kIvaConsumidorFinal);
    buscar->clear();
    // Closed without a buyer: a quote opened after it is no customer's.
    id->setText(QStringLiteral("0"));
    edz->clear();
    // Done through the step runner like the other sale steps, so the sale screen shows the reset
    // number afterwards.
    sale_.run([this] { sale_.document.resetPendingNumber(); });
    close();
}

void TFAC_cli::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close the window on Escape, skipping the reset that the close button does.
    // Here the key only returns to the search box, and accepting the event ends its handling.
    if (event->key() == Qt::Key_Escape) {
        buscar->setFocus();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Marks the field that has the focus in yellow and turns it white again when it is left. The event
// is passed on to the base class, so the field still handles the focus change itself.
bool TFAC_cli::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            setBackground(w, Qt::yellow);
        else if (event->type() == QEvent::FocusOut)
            setBackground(w, Qt::white);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace invoice
