/*
 * Runs the purchase order window: header fields, finders for supplier and article, and a grid over
 * lines_, the in-memory model that PurchaseOrder fills, prices, totals and stores. Supplier and
 * article are the current records of datasets shared through dm_, so the labels follow their
 * currentChanged signals and addLine() reads those records directly. Lines come from addLine() or
 * proposeOrder() and reach the database only in save(), which empties the grid on success. The
 * total label is not bound to the model, so code that changes lines_ has to call refreshTotal()
 * afterwards.
 */
#include "TFOCompras.h"

#include "DocumentSave.h"
#include "ErrorDictionary.h"
#include "EscapeBack.h"
#include "PurchaseOrder.h"
#include "Tdm.h"
#include "data/FinderEdit.h"
#include "data/TableDataset.h"
#include "numbers/Rounding.h"
#include "report/Format.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace backoffice {

namespace {
const QString kNotFound = QStringLiteral("No se encontró el producto solicitado");

// Returns the same pointer with its type kept, so a widget can be created, named and assigned in
// one expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

TFOCompras::TFOCompras(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , lines_(PurchaseOrder::makeLines())
{
    setObjectName(QStringLiteral("FOCompras"));
    setWindowTitle(QStringLiteral("ORDENES de Compra"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BNueva = named(new QPushButton(QStringLiteral("&Nueva"), this), "BNueva");
    BGuardar = named(new QPushButton(QStringLiteral("&Guardar"), this), "BGuardar");
    BGuardar->setToolTip(QStringLiteral("Guardar O. Compra = F5"));
    BGuardar->setShortcut(Qt::Key_F5);
    BBorrar = named(new QPushButton(QStringLiteral("&Borrar"), this), "BBorrar");
    BBorrar->setToolTip(QStringLiteral("Borrar O. de compra = Shift+Sup"));
    BImprimir = named(new QPushButton(QStringLiteral("&Imprimir"), this), "BImprimir");
    BImprimir->setToolTip(QStringLiteral("Imprimir O. compra = F6"));
    BImprimir->setShortcut(Qt::Key_F6);
    BSalir = named(new QPushButton(QStringLiteral("&Salir"), this), "BSalir");
    BMarcados = named(new QPushButton(QStringLiteral("Productos Marcados en mostrador"), this), "BMarcados");
    for (QPushButton* b : {BNueva, BGuardar, BBorrar, BImprimir, BSalir, BMarcados})
        bar->addWidget(b);
    layout->addLayout(bar);

    auto* form = new QFormLayout;
    ff1 = named(new QDateEdit(ui::Clock::instance().today(), this), "ff1");
    ff1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("FECHA ORDEN"), ff1);
    Edit3 = named(new QLineEdit(QStringLiteral("0000000"), this), "Edit3");
    form->addRow(QStringLiteral("Nº ORDEN"), Edit3);
    CC = named(new QComboBox(this), "CC");
    // save() passes on the visible text as the purchase condition, including the trailing space of
    // the last entry, so rewording an item changes the data handed to PurchaseOrder.
    CC->addItems({QStringLiteral("CONTADO"), QStringLiteral("CTA. CORRIENTE"), QStringLiteral("CHEQUE"), QStringLiteral("OTROS ")});
    form->addRow(QStringLiteral("CONDICIONES DE COMPRA"), CC);
    np = named(new data::FinderEdit(this), "np");
    np->setDataset(dm.IBprov, QStringLiteral("NOMBRE"));
    DBText2 = named(new QLabel(this), "DBText2");
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(np, 1);
    supplier->addWidget(DBText2);
    form->addRow(QStringLiteral("Proveedor"), supplier);
    EditIVA2 = named(new QLineEdit(QStringLiteral("21"), this), "EditIVA2");
    form->addRow(QStringLiteral("IVA %"), EditIVA2);
    DBText3 = named(new QLabel(this), "DBText3");
    form->addRow(QStringLiteral("ULTIMA ORDEN GUARDADA"), DBText3);
    bart = named(new data::FinderEdit(this), "bart");
    bart->setDataset(dm.IBTAC_ART, QStringLiteral("ARTICULO"));
    form->addRow(QStringLiteral("BUSCAR x DESCRIPCION"), bart);
    busca = named(new data::FinderEdit(this), "busca");
    busca->setDataset(dm.IBTAC_ART, QStringLiteral("CODFAB"));
    form->addRow(QStringLiteral("CODIGO FAB"), busca);
    DBText1 = named(new QLabel(this), "DBText1");
    form->addRow(QStringLiteral("P. COSTO (Actual)"), DBText1);
    costo = named(new QLineEdit(this), "costo");
    form->addRow(QStringLiteral("P. COSTO (Nuevo)"), costo);
    Ec = named(new QLineEdit(QStringLiteral("1"), this), "Ec");
    form->addRow(QStringLiteral("Indique en este cuadro la cantidad a comprar."), Ec);
    agregar = named(new QPushButton(QStringLiteral("Agregar"), this), "agregar");
    form->addRow(agregar);
    layout->addLayout(form);

    Grid11 = named(new QTableView(this), "Grid11");
    // The view does not take ownership of its model; lines_ keeps it.
    Grid11->setModel(lines_.get());
    // Shows the columns up to Code, plus Amount, and hides the others, which stay in the model.
    // The test goes by position, so a column added before Code would appear in the grid.
    for (int c = 0; c < PurchaseOrder::ColumnCount; ++c)
        Grid11->setColumnHidden(c, !(c <= PurchaseOrder::Code || c == PurchaseOrder::Amount));
    Grid11->setColumnWidth(PurchaseOrder::Description, 360);
    layout->addWidget(Grid11, 1);
    auto* foot = new QHBoxLayout;
    BBorraLinea = named(new QPushButton(QStringLiteral("Borrar Línea seleccionada"), this), "BBorraLinea");
    foot->addWidget(BBorraLinea);
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("TOTAL"), this));
    TOTALcom = named(new QLabel(this), "TOTALcom");
    foot->addWidget(TOTALcom);
    layout->addLayout(foot);
    refreshTotal();

    // Lets only edits of quantity or cost through. A change signalled for another column, such as
    // Amount, ends at this test and does not start a further reprice().
    connect(lines_.get(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (from.column() == PurchaseOrder::Quantity || from.column() == PurchaseOrder::Cost) {
            PurchaseOrder::reprice(*lines_, from.row());
            refreshTotal();
        }
    });
    connect(dm.IBTAC_ART, &data::Dataset::currentChanged, this, &TFOCompras::articleMoved);
    // The label shows the ID of the current supplier and goes blank when the dataset is closed or
    // empty, where there is no record to read.
    connect(dm.IBprov, &data::Dataset::currentChanged, this, [this] {
        DBText2->setText(dm_.IBprov->active() && !dm_.IBprov->isEmpty() ? dm_.IBprov->asString(QStringLiteral("ID")) : QString());
    });
    for (data::FinderEdit* f : {bart, busca})
        connect(f, &data::FinderEdit::notFound, this, [this] { ui::DialogService::instance().warning(this, kNotFound); });
    connect(np, &data::FinderEdit::notFound, this, [this] {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el PROVEEDOR solicitado"));
    });
    // Enter leads from date to number to condition, and separately from supplier through
    // description, code and cost to quantity. The date uses editingFinished, which Qt also emits
    // when the field loses focus, not just on Enter.
    connect(ff1, &QDateEdit::editingFinished, Edit3, [this] { Edit3->setFocus(); });
    connect(Edit3, &QLineEdit::returnPressed, CC, [this] { CC->setFocus(); });
    connect(np, &QLineEdit::returnPressed, bart, [this] { bart->setFocus(); });
    connect(bart, &QLineEdit::returnPressed, busca, [this] { busca->setFocus(); });
    connect(busca, &QLineEdit::returnPressed, costo, [this] { costo->setFocus(); });
    connect(costo, &QLineEdit::returnPressed, Ec, [this] { Ec->setFocus(); });
    // click() runs addLine() to its end before the focus goes back to the code finder, so a series
    // of articles can be entered from the keyboard.
    connect(Ec, &QLineEdit::returnPressed, this, [this] {
        agregar->click();
        busca->setFocus();
    });
    // The pairs are the supplier-to-quantity steps of the Enter chain in reverse, so a change to
    // one order belongs in the other too.
    auto* escape = new EscapeBack(this);
    escape->add(bart, np);
    escape->add(busca, bart);
    escape->add(costo, busca);
    escape->add(Ec, costo);
    connect(agregar, &QPushButton::clicked, this, &TFOCompras::addLine);
    connect(BBorraLinea, &QPushButton::clicked, this, &TFOCompras::deleteLine);
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(QStringLiteral("Orden de &Compras"));
    // Entries that press a button share its slot, and click() has no effect while that button is
    // disabled. Saving goes through a lambda that drops the bool result, since save() shows its
    // own messages.
    menu->addAction(QStringLiteral("&Nueva Orden de Compras"), BNueva, &QPushButton::click);
    menu->addAction(QStringLiteral("&Guardar Orden de compras"), this, [this] { save(); });
    menu->addAction(QStringLiteral("&Borrar Orden de Compras"), BBorrar, &QPushButton::click);
    menu->addAction(QStringLiteral("&Imprimir..."), BImprimir, &QPushButton::click);
    menu->addAction(QStringLiteral("&Salir de O. Compras"), this, &QWidget::close);
    layout->setMenuBar(menuBar);
    connect(BNueva, &QPushButton::clicked, this, &TFOCompras::newOrder);
    connect(BGuardar, &QPushButton::clicked, this, [this] { save(); });
    // Empties only the lines in memory. No stored order is touched, and the header fields keep
    // their values.
    connect(BBorrar, &QPushButton::clicked, this, [this] {
        lines_->clear();
        refreshTotal();
    });
    // Does nothing until setPrintOpener() has supplied a function.
    connect(BImprimir, &QPushButton::clicked, this, [this] { if (openPrint_) openPrint_(); });
    connect(BSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(BMarcados, &QPushButton::clicked, this, &TFOCompras::proposeOrder);
    // Fills the cost fields for the article that is already current, as no currentChanged has been
    // received yet. Both fields must exist by this point.
    articleMoved();
}

// Defined here because the header only forward-declares DocumentLines, and the unique_ptr needs
// the complete type to delete it.
TFOCompras::~TFOCompras() = default;

// The last order number is read again on each showing, so orders stored in the meantime are picked
// up.
void TFOCompras::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] { showLastOrder(); });
}

// Puts the stored cost in both the label and the editable field, with 0 when there is no article.
// A typed cost is therefore lost when the article changes: with a COSTO of 12.5, entering 15 and
// then moving to another article replaces the 15.
void TFOCompras::articleMoved()
{
    const bool has = dm_.IBTAC_ART->active() && !dm_.IBTAC_ART->isEmpty();
    const double cost = has ? dm_.IBTAC_ART->asDouble(QStringLiteral("COSTO")) : 0;
    DBText1->setText(report::formatNumber(cost, 2));
    costo->setText(report::formatNumber(cost, 2));
}

// Gives -1 when the grid has no current cell. The callers pass that on unchanged, so the functions
// receiving it must accept -1 as "no row".
int TFOCompras::selectedRow() const
{
    const QModelIndex current = Grid11->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Resets the date and moves the focus, nothing more. Lines, supplier and order number stay; the
// lines are emptied by the delete button or by a successful save.
void TFOCompras::newOrder()
{
    ff1->setDate(ui::Clock::instance().today());
    Edit3->setFocus();
}

void TFOCompras::addLine()
{
    data::Dataset& articles = *dm_.IBTAC_ART;
    if (!articles.active() || articles.isEmpty()) {
        ui::DialogService::instance().warning(this, kNotFound);
        return;
    }
    const auto cost = numbers::parseNumber(costo->text());
    const auto quantity = numbers::parseNumber(Ec->text());
    // Tests whether a number could be parsed, not its value, so a 0 passes. If both texts are bad,
    // the cost is reported first: with "abc" as cost and "x" as quantity, the message names the
    // cost and quotes "abc".
    if (!cost || !quantity) {
        QLineEdit* bad = cost ? Ec : costo;
        ui::DialogService::instance().error(this,
            QStringLiteral("El valor de \"%1\" no es un número válido: \"%2\".")
                .arg(cost ? QStringLiteral("Cantidad") : QStringLiteral("P. COSTO (Nuevo)"), bad->text()));
        bad->setFocus();
        return;
    }
    OrderLineInput line;
    line.articleId = articles.asInt(QStringLiteral("ID"));
    // Text in the description finder wins over the stored ARTICULO, so a line can carry its own
    // wording, while code and barcode are taken from the article record.
    line.description = bart->text().isEmpty() ? articles.asString(QStringLiteral("ARTICULO")) : bart->text();
    line.code = articles.asString(QStringLiteral("CODFAB"));
    line.barcode = articles.asString(QStringLiteral("BARCODE"));
    line.quantity = *quantity;
    line.cost = *cost;
    // A supplier ID of 0 stands for no current supplier.
    line.supplierId = dm_.IBprov->active() && !dm_.IBprov->isEmpty() ? dm_.IBprov->asInt(QStringLiteral("ID")) : 0;
    PurchaseOrder::addLine(*lines_, selectedRow(), line);
    refreshTotal();
    // Back to the default, so that the next article does not inherit this quantity.
    Ec->setText(QStringLiteral("1"));
}

void TFOCompras::deleteLine()
{
    lines_->removeLine(selectedRow());
    refreshTotal();
}

void TFOCompras::refreshTotal()
{
    // Summed again from the lines on each call; no running total is kept that could drift from the
    // grid.
    TOTALcom->setText(report::formatNumber(PurchaseOrder::total(*lines_), 2));
}

// Gathers the header from the widgets, then lets saveDocument() run the store step and report
// whether it worked. Without a current supplier, supplierId keeps the default of OrderHeader,
// while supplierName is whatever text stands in the finder.
bool TFOCompras::save()
{
    OrderHeader h;
    if (dm_.IBprov->active() && !dm_.IBprov->isEmpty())
        h.supplierId = dm_.IBprov->asInt(QStringLiteral("ID"));
    h.supplierName = np->text();
    h.condition = CC->currentText();
    h.number = Edit3->text();
    h.date = ff1->date();
    const bool stored = saveDocument(this, np, [&] {
        dm_.startIfInactive();
        PurchaseOrder::save(dm_.session().transaction(), *lines_, h, [this] { dm_.commitAndReopen(); });
    });
    // Placed before the early return so that the finder matches the state of the supplier dataset
    // after a failed save as well.
    np->setEnabled(dm_.IBprov->active());
    if (!stored)
        return false;
    // Reached only once the order is stored; after a failure the lines stay in the grid for
    // another try.
    lines_->clear();
    refreshTotal();
    // A separate guarded step: the order is already stored, so trouble while refreshing the
    // display does not change the result.
    guarded(this, [this] {
        if (!dm_.IBOcompras->active())
            dm_.IBOcompras->open();
        dm_.IBOcompras->last();
        showLastOrder();
    });
    return true;
}

void TFOCompras::proposeOrder()
{
    // Opening the supplier dataset or filling the proposal may change the text in the finder, so
    // it is kept here and put back at the end.
    const QString supplierText = np->text();
    try {
        dm_.startIfInactive();
        if (!dm_.IBprov->active())
            dm_.IBprov->open();
        const qint64 supplier = dm_.IBprov->isEmpty() ? 0 : dm_.IBprov->asInt(QStringLiteral("ID"));
        PurchaseOrder::propose(dm_.session().transaction(), *lines_, selectedRow(), supplier);
    } catch (const std::exception&) {
        ui::DialogService::instance().error(this, QStringLiteral("No se pudo completar el pedido!"));
    }
    // These two steps stand after the try block, so they also run after a failure, and the total
    // then fits whatever lines the model holds.
    np->setText(supplierText);
    refreshTotal();
}

// Needs a guarded caller, as it catches nothing itself. The query is closed before its SQL is
// replaced; sorted by ID, its last row is the newest key, whose NROFAC goes to the label, or a
// blank if there are no orders. The shared IBQOcompras is left open on that row.
void TFOCompras::showLastOrder()
{
    dm_.startIfInactive();
    dm_.IBQOcompras->close();
    dm_.IBQOcompras->setSql(QStringLiteral("select * from OCOMPRAS order by ID"));
    dm_.IBQOcompras->open();
    dm_.IBQOcompras->last();
    DBText3->setText(dm_.IBQOcompras->isEmpty() ? QString() : dm_.IBQOcompras->asString(QStringLiteral("NROFAC")));
}

} // namespace backoffice
