/*
 * Lists pending sales and turns key presses into actions on the chosen one. PendientesClick or
 * MostrarPendientes reads the list and shows the window; an event filter on the grid and on the
 * dialog then passes key presses to key(), which picks a handler. The handlers read the selected
 * row, let pending_ load or drop a sale, hide the window and call back into the sale screen
 * through ScreenOpenings. Values of the row are fetched before pending_ acts and the window
 * closes, since they are what the callbacks receive.
 */
#include "pending/TMOSTRARP.h"

#include "pending/TFarticulos.h"

#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "data/FieldLinks.h"
#include "data/QueryDataset.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"
#include "ui/ShowWindow.h"
#include "ui/UpperCaseValidator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pending {

namespace {

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

} // namespace

// The session gets a function instead of a transaction: sale.transaction runs again at each
// request, so the queries follow whichever transaction the till has at that moment. Any of the
// openings may be left empty, as each is tested before its call.
TMOSTRARP::TMOSTRARP(const document::TillSale& sale, pos::TillOptions& options, ScreenOpenings openings,
    QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      sale_(sale),
      session_([t = sale.transaction]() -> db::Transaction* { return &t(); }),
      pending_(sale, options),
      openings_(std::move(openings))
{
    setObjectName(QStringLiteral("MOSTRARP"));
    setWindowTitle(QStringLiteral("PENDIENTES"));
    setModal(false);

    query = new data::QueryDataset(session_, QStringLiteral("QPendientes"), this);
    query->setSql(PendingSales::listSql());
    source_ = new data::DataSource(query, this);

    auto* top = new QFrame(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->addWidget(label(QStringLiteral("Vendedor"), "Label4", top));
    nombre = new QLineEdit(top);
    nombre->setObjectName(QStringLiteral("nombre"));
    nombre->setValidator(new ui::UpperCaseValidator(nombre));
    nombre->setReadOnly(true);
    topLayout->addWidget(nombre);
    topLayout->addWidget(label(QStringLiteral("F1=Presupuesto No fiscal"), "Label5", top));
    topLayout->addWidget(label(QStringLiteral("F12=Consumidor Final"), "Label6", top));
    topLayout->addWidget(label(QStringLiteral("F10=Factura A o B"), "Label7", top));

    DBGrid1 = new data::DataGrid(source_,
        {{QStringLiteral("FECHA"), QStringLiteral("FECHA"), data::FieldKind::Date, {}, {}, false},
            {QStringLiteral("COMPRADOR"), QStringLiteral("CLIENTE"), data::FieldKind::Text, {}, {}, false},
            {QStringLiteral("NTALON"), QStringLiteral("Nº TALON"), data::FieldKind::Text, {}, {}, false},
            {QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"), data::FieldKind::Text, {}, {}, false},
            {QStringLiteral("ID"), QStringLiteral("ID"), data::FieldKind::WholeNumber, {}, {}, false},
            {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), data::FieldKind::Number,
                {}, [](const QVariant& v) { return sale::amountText(v.toDouble()); }, false},
            {QStringLiteral("LISTA"), QStringLiteral("LISTA"), data::FieldKind::WholeNumber, {}, {}, false}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Positions 3, 4 and 6 are VENDEDOR, ID and LISTA. A column added before them shifts these
    // numbers and the ones used for the widths in MostrarPendientes.
    for (int hidden : {3, 4, 6})
        DBGrid1->setPositionShown(hidden, false);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { font-weight: bold; }"));
    // This filter sees a key before the table can use it; the one on the dialog gets the keys that
    // reach the dialog itself.
    DBGrid1->installEventFilter(this);
    installEventFilter(this);

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setReadOnly(true);
    links_ = new data::FieldLinks(source_, this);
    links_->link(nombre, QStringLiteral("VENDEDOR"), data::FieldKind::UpperCase);
    links_->link(DBEdit1, QStringLiteral("ID"), data::FieldKind::WholeNumber);

    Label1 = label(QStringLiteral("Seleccione el Nº de talón y pulse \"Enter\" para facturar los articulos seleccionados"),
        "Label1", this);
    Label2 = label(QStringLiteral("Pulse INS para realizar una venta nueva"), "Label2", this);
    Label3 = label(QStringLiteral("Seleccione el Nº de talón y pulse \"+\" para ver los artículos facturados"),
        "Label3", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBEdit1);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    resize(520, 420);

    Farticulos = new TFarticulos(session_, this);
}

TMOSTRARP::~TMOSTRARP()
{
    // The datasets leave the session before it goes.
    delete Farticulos;
    // Qt would delete these children in the QWidget destructor, which runs after session_ and the
    // other members are gone. The links and the grid go before the source they were built on, and
    // the source before its query.
    delete links_;
    delete DBGrid1;
    delete source_;
    delete query;
}

bool TMOSTRARP::hasRow() const
{
    return query->active() && !query->isEmpty();
}

int TMOSTRARP::selectedId() const
{
    return hasRow() ? int(query->asInt(QStringLiteral("ID"))) : 0;
}

void TMOSTRARP::PendientesClick()
{
    if (pending_.mayList())
        MostrarPendientes();
}

void TMOSTRARP::MostrarPendientes()
{
    try {
        // Closing first makes open() read the sales again, so the list is current at each showing.
        // A failed read ends like an empty list.
        query->close();
        query->open();
    } catch (const std::exception&) {
        pending_.noneToList();
        return;
    }
    query->last();
    if (query->isEmpty() || query->asString(QStringLiteral("NTALON")).isEmpty()) {
        query->close();
        pending_.noneToList();
        return;
    }
    DBGrid1->setColumnWidth(1, 243);
    DBGrid1->setColumnWidth(5, 88);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    ui::showWindow(this);
    DBGrid1->setFocus();
}

void TMOSTRARP::enterKey()
{
    const int id = selectedId();
    if (id <= 0)
        return;
    // Taken before the load, so the manual line gets the values of the row that was chosen,
    // whatever loading does to the list. That line opens even when the load failed; only the
    // printing depends on it.
    const QString vendedor = seller();
    const QString talonNumber = talon(0);
    const bool loaded = pending_.CargarPendiente(id);
    backToScreen();
    manualLine(vendedor, talonNumber);
    if (loaded && pending_.printsOnLoad())
        pending_.MandarAImpresorFiscal();
}

void TMOSTRARP::escKey()
{
    pending_.dropLoaded();
    if (openings_.cashierSells)
        openings_.cashierSells();
    backToScreen();
}

void TMOSTRARP::insertKey()
{
    // A new sale for the selected sale's seller, on the talon after it.
    const QString vendedor = seller();
    const QString talonNumber = talon(1);
    pending_.dropLoaded();
    backToScreen();
    manualLine(vendedor, talonNumber);
}

QString TMOSTRARP::seller() const
{
    return hasRow() ? query->asString(QStringLiteral("VENDEDOR")) : QString();
}

// With " 0041 " a step of 1 gives "42" and a step of 0 gives "41", since the text passes through a
// number and loses its zeros. Without a row the result is the step itself, "0" or "1".
QString TMOSTRARP::talon(int step) const
{
    const QString text = hasRow() ? query->asString(QStringLiteral("NTALON")) : QString();
    // A talon that is not a number counts as 0.
    return QString::number(text.trimmed().toLongLong() + step);
}

void TMOSTRARP::manualLine(const QString& seller, const QString& talon)
{
    if (openings_.manualLine)
        openings_.manualLine(seller, talon);
}

void TMOSTRARP::plusKey()
{
    const int id = selectedId();
    if (id <= 0)
        return;
    try {
        Farticulos->showSale(id);
    } catch (const std::exception& e) {
        // A failed read is reported over this window, and the list stays open for another choice.
        ui::DialogService::instance().error(this, ui::errorText(e));
    }
}

void TMOSTRARP::backToScreen()
{
    close();
    // The cashier goes on typing codes on the sale screen.
    if (QWidget* screen = parentWidget()) {
        screen->activateWindow();
        sale_.run([this] { sale_.state.focus = sale::Focus::Ecod; });
    }
}

// Returns true when the key is used up. Enter, Esc and Insert count only on the grid; keypad "+"
// and the function keys work from the dialog too. The sale's ID goes to LNFAC ahead of the switch,
// so the handlers already find it there.
bool TMOSTRARP::key(int k, Qt::KeyboardModifiers modifiers, bool grid)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (grid) {
        // Any key of the grid names the selected sale on the sale screen first.
        if (const int id = selectedId(); id > 0)
            sale_.run([this, id] { sale_.state.LNFAC = QString::number(id); });
        switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: enterKey(); return true;
        case Qt::Key_Escape: escKey(); return true;
        case Qt::Key_Insert: insertKey(); return true;
        default: break;
        }
    }
    // The plus of the main keyboard carries no KeypadModifier and is left to normal handling.
    if (k == Qt::Key_Plus && keypad) {
        plusKey();
        return true;
    }
    const std::function<void()>* opening = nullptr;
    switch (k) {
    case Qt::Key_F1: opening = &openings_.quote; break;
    case Qt::Key_F10: opening = &openings_.invoice; break;
    case Qt::Key_F12: opening = &openings_.ticket; break;
    default: return false;
    }
    if (*opening)
        (*opening)();
    return true;
}

bool TMOSTRARP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Returning true stops the event here, so Esc and Enter on the grid do not reach QDialog,
        // whose defaults would reject the dialog or press its default button.
        if (key(k->key(), k->modifiers(), watched == DBGrid1))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pending
