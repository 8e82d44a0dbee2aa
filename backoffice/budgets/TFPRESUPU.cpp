/*
 * Lets the user put together a budget and store it. The finder boxes work on the shared customer
 * and article tables of Tdm, and the rest of the window reads the current record of those tables
 * to fill in document, prices and new lines. Lines live in lines_, the model behind the grid,
 * until save() hands them with the header data to Budget; once stored, the grid is emptied for the
 * next budget. The controls must be built before the menu and the keys, which use them.
 */
#include "TFPRESUPU.h"

#include "Budget.h"
#include "DocumentWriter.h"
#include "ErrorDictionary.h"
#include "FixedTexts.h"
#include "Tdm.h"
#include "data/FinderEdit.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace backoffice {

namespace {

QString money(double value)
{
    return DocumentLines::amountText(value);
}

// A typed amount: "1.234,50" and "1234.50" both read; nothing when it is no number.
std::optional<double> typedNumber(const QString& text)
{
    QString t = text.trimmed();
    bool ok = false;
    double v = QLocale::c().toDouble(QString(t).remove(u','), &ok);
    if (ok)
        return v;
    return std::nullopt;
}

} // namespace

// lines_ is made before the body runs because buildControls() gives it to the grid. It has both a
// QObject parent and an owning pointer: the member is destroyed first and takes itself off the
// parent's child list, so it is deleted once.
TFPRESUPU::TFPRESUPU(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , lines_(Budget::makeLines(this))
{
    setObjectName(QStringLiteral("FPRESUPU"));
    setWindowTitle(QStringLiteral("PRESUPUESTOS"));
    buildControls();
    buildMenu();
    bindKeys();
}

TFPRESUPU::~TFPRESUPU() = default;

void TFPRESUPU::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* panel6 = new QWidget(this);
    panel6->setObjectName(QStringLiteral("Panel6"));
    auto* header = new QFormLayout(panel6);
    ff1 = new QDateEdit(ui::Clock::instance().today(), panel6);
    ff1->setObjectName(QStringLiteral("ff1"));
    ff1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    header->addRow(QStringLiteral("FECHA"), ff1);
    EDNUMPRES = new QLineEdit(QStringLiteral("0000000"), panel6);
    EDNUMPRES->setObjectName(QStringLiteral("EDNUMPRES"));
    header->addRow(QStringLiteral("Nº PRESUPUESTO"), EDNUMPRES);
    np = new data::FinderEdit(panel6);
    np->setObjectName(QStringLiteral("np"));
    // The finder works on the shared CLI table, whose current record then supplies the ID, the
    // document and the price list.
    np->setDataset(dm_.CLI, QStringLiteral("NOMBRE"));
    header->addRow(QStringLiteral("CLIENTE"), np);
    DBText2 = new QLabel(panel6);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    header->addRow(QStringLiteral("Nº ID"), DBText2);
    CC = new QLineEdit(panel6);
    CC->setObjectName(QStringLiteral("CC"));
    header->addRow(QStringLiteral("DOCUMENTO"), CC);
    DBText7 = new QLabel(panel6);
    DBText7->setObjectName(QStringLiteral("DBText7"));
    header->addRow(QStringLiteral("ULTIMO PRESUP. GUARDADO"), DBText7);
    CheckStock = new QCheckBox(QStringLiteral("Marque el casillero si, desea descontar el artículo del stock."), panel6);
    CheckStock->setObjectName(QStringLiteral("CheckStock"));
    CheckStock->setChecked(true);
    header->addRow(CheckStock);
    layout->addWidget(panel6);

    auto* entry = new QFormLayout;
    bart = new data::FinderEdit(this);
    bart->setObjectName(QStringLiteral("bart"));
    // bart and busca search the same table by different columns, so there is one current article
    // for both, and it is the one addLine() takes.
    bart->setDataset(dm_.IBTAC_ART, QStringLiteral("ARTICULO"));
    entry->addRow(QStringLiteral("DESCRIPCION"), bart);
    busca = new data::FinderEdit(this);
    busca->setObjectName(QStringLiteral("busca"));
    busca->setDataset(dm_.IBTAC_ART, QStringLiteral("CODFAB"));
    entry->addRow(QStringLiteral("CODIGO FAB"), busca);
    entry->addRow(new QLabel(QStringLiteral("LISTAS DE PRECIOS ANT."), this));
    DBText5 = new QLabel(this);
    DBText5->setObjectName(QStringLiteral("DBText5"));
    entry->addRow(QStringLiteral("P. VENTA L.1"), DBText5);
    PRventa = new QLineEdit(QStringLiteral("0.00"), this);
    PRventa->setObjectName(QStringLiteral("PRventa"));
    entry->addRow(QStringLiteral("Precio Público"), PRventa);
    Ec = new QLineEdit(QStringLiteral("1"), this);
    Ec->setObjectName(QStringLiteral("Ec"));
    entry->addRow(QStringLiteral("Cantidad"), Ec);
    Rzagrega = new QLabel(QStringLiteral("Enter para agregar el producto"), this);
    Rzagrega->setObjectName(QStringLiteral("Rzagrega"));
    Rzagrega->hide();
    entry->addRow(Rzagrega);
    ag = new QPushButton(QStringLiteral("Agregar Articulo"), this);
    ag->setObjectName(QStringLiteral("ag"));
    entry->addRow(ag);
    layout->addLayout(entry);

    layout->addWidget(new QLabel(QStringLiteral("DESCRIPCION    CANTIDAD    PRECIO    IVA    TOTAL"), this));
    Grid111 = new QTableView(this);
    Grid111->setObjectName(QStringLiteral("Grid111"));
    // The model comes before the widths and hidden columns below, since those apply to header
    // sections that exist only once a model is set.
    Grid111->setModel(lines_.get());
    Grid111->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes the grid emit customContextMenuRequested, which opens lineMenu further down.
    Grid111->setContextMenuPolicy(Qt::CustomContextMenu);
    // The first four columns are Description, Quantity, Price and Vat. Amount is sized apart
    // because the hidden Zero column lies between them.
    const int widths[] = {360, 55, 60, 60};
    for (int c = 0; c < 4; ++c)
        Grid111->setColumnWidth(c, widths[c]);
    Grid111->setColumnWidth(Budget::Amount, 60);
    // Hidden, not dropped: Budget::save() still reads Code, Customer, ArticleId and PriceAgain
    // from these cells.
    for (int c : {int(Budget::Zero), int(Budget::Code), int(Budget::AmountAgain), int(Budget::Customer), int(Budget::Date),
                  int(Budget::ArticleId), int(Budget::SupplierId), int(Budget::PriceAgain)})
        Grid111->setColumnHidden(c, true);
    layout->addWidget(Grid111, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("TOTAL"), this));
    TOTALcom = new QLabel(money(0), this);
    TOTALcom->setObjectName(QStringLiteral("TOTALcom"));
    totalRow->addWidget(TOTALcom);
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    Bnuevo = button("Bnuevo", QStringLiteral("&Nuevo"), QString());
    SpeedButton6 = button("SpeedButton6", QStringLiteral("&Guardar"), QStringLiteral("Guardar presupuesto = F5"));
    SpeedButton7 = button("SpeedButton7", QStringLiteral("&Borrar"), QStringLiteral("Borrar presupuesto = Shift+Sup "));
    SpeedButton8 = button("SpeedButton8", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir = F6"));
    SpeedButton10 = button("SpeedButton10", QStringLiteral("&Salir de Presupuestos"), QStringLiteral("Cerrar = Ctrl+X"));
    Binstr = button("Binstr", QStringLiteral("Ins&trucciones"), QString());
    layout->addLayout(buttons);

    lineMenu = new QMenu(this);
    QAction* deleteLine = lineMenu->addAction(QStringLiteral("Borrar Línea seleccionada"));
    connect(deleteLine, &QAction::triggered, this, &TFPRESUPU::deleteLine);
    // For a scroll area such as the table view, Qt gives this position in viewport coordinates.
    // Mapping it from the view itself would shift the menu by the size of the headers.
    connect(Grid111, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { lineMenu->popup(Grid111->viewport()->mapToGlobal(p)); });

    connect(Bnuevo, &QPushButton::clicked, this, &TFPRESUPU::newBudget);
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { save(); });
    connect(SpeedButton7, &QPushButton::clicked, this, &TFPRESUPU::clearLines);
    // Without a print window the button does nothing; the menu entry and F6 come through here as
    // well.
    connect(SpeedButton8, &QPushButton::clicked, this, [this] {
        if (printWindow_)
            printWindow_->show();
    });
    connect(SpeedButton10, &QPushButton::clicked, this, &QWidget::close);
    // addLine() reads the article table and has no catch of its own, so it runs through guarded().
    // save() is connected directly because it handles its own errors.
    connect(ag, &QPushButton::clicked, this, [this] { guarded(this, [this] { addLine(); }); });
}

void TFPRESUPU::buildMenu()
{
    auto* bar = new QMenuBar(this);
    // Relies on the QVBoxLayout that buildControls() installed; before that, layout() would be
    // null.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
    QMenu* menu = bar->addMenu(QStringLiteral("&Presupuesto"));
    connect(menu->addAction(QStringLiteral("&Nuevo")), &QAction::triggered, this, &TFPRESUPU::newBudget);
    connect(menu->addAction(QStringLiteral("&Guardar")), &QAction::triggered, this, [this] { save(); });
    connect(menu->addAction(QStringLiteral("Borrar &Detalle")), &QAction::triggered, this, &TFPRESUPU::clearLines);
    connect(menu->addAction(QStringLiteral("Borrar Línea seleccionada")), &QAction::triggered, this, &TFPRESUPU::deleteLine);
    connect(menu->addAction(QStringLiteral("&Imprimir...")), &QAction::triggered, SpeedButton8, &QPushButton::click);
    connect(menu->addAction(QStringLiteral("&Salir")), &QAction::triggered, this, &QWidget::close);
    // The keys click the buttons instead of calling the methods, so they follow the button: a
    // disabled one ignores click().
    new QShortcut(Qt::Key_F5, this, [this] { SpeedButton6->click(); });
    new QShortcut(Qt::Key_F6, this, [this] { SpeedButton8->click(); });
    new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete), this, [this] { SpeedButton7->click(); });
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_X), this, [this] { SpeedButton10->click(); });
}

void TFPRESUPU::bindKeys()
{
    // Enter moves on along the header and the line entry; Esc moves back.
    for (QWidget* w : std::initializer_list<QWidget*>{ff1, EDNUMPRES, np, CC, bart, busca, PRventa, Ec})
        w->installEventFilter(this);
    // These handlers take their values from the table's current record, not from the typed text.
    // The description box offers the PRUN price, while the code box also looks at the customer's
    // list.
    connect(bart, &QLineEdit::textChanged, this, [this] { priceByText(); });
    connect(busca, &QLineEdit::textChanged, this, [this] { priceByList(); });
    connect(np, &QLineEdit::textChanged, this, [this] { customerMoved(); });
    connect(bart, &data::FinderEdit::notFound, this, [this] {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el producto solicitado"), applicationTitle());
    });
    connect(busca, &data::FinderEdit::notFound, this, [this] {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el producto solicitado"), applicationTitle());
        // Puts the user back in the code box to type another code.
        busca->setFocus();
    });
    connect(np, &data::FinderEdit::notFound, this, [this] {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el CLIENTE solicitado"), applicationTitle());
    });
}

// Sees the events of the boxes registered in bindKeys(). Focus changes on Ec just toggle the hint
// and pass on; of the keys, only Enter and Esc are acted on, and only where a next box is defined.
bool TFPRESUPU::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == Ec)
        Rzagrega->show();
    if (event->type() == QEvent::FocusOut && watched == Ec)
        Rzagrega->hide();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return QWidget::eventFilter(watched, event);
    QWidget* next = nullptr;
    if (enter) {
        // click() runs addLine() before it returns, so the quantity is read before the focus
        // moves. The focus then goes to the code box, ready for the next article, even if the line
        // was refused.
        if (watched == Ec) {
            ag->click();
            next = busca;
        } else if (watched == ff1) next = EDNUMPRES;
        else if (watched == EDNUMPRES) next = np;
        else if (watched == np) next = CC;
        else if (watched == CC) next = bart;
        else if (watched == bart) next = busca;
        else if (watched == busca) next = PRventa;
        else if (watched == PRventa) next = Ec;
    } else {
        // Going back is defined for the line entry alone. From bart it jumps to np, passing over
        // CC; in ff1, EDNUMPRES, np and CC, next stays null and Esc takes its normal course.
        if (watched == bart) next = np;
        else if (watched == busca) next = bart;
        else if (watched == PRventa) next = busca;
        else if (watched == Ec) next = PRventa;
    }
    if (!next)
        return QWidget::eventFilter(watched, event);
    // With the old text selected, the first key typed replaces it, such as the "1" left in the
    // quantity.
    next->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(next))
        edit->selectAll();
    // The key is used up here, so the box it was pressed in does not receive it.
    return true;
}

void TFPRESUPU::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        // The transaction has to be running before the tables are read. Tables already open are
        // read again on each show, so changes made in other windows can appear; the closed ones
        // are opened. The two calls after the loop depend on all this.
        dm_.startIfInactive();
        for (data::Dataset* d : {static_cast<data::Dataset*>(dm_.CLI), static_cast<data::Dataset*>(dm_.IBTAC_ART),
                                 static_cast<data::Dataset*>(dm_.TMINIFAC)})
            d->active() ? d->refresh() : d->open();
        showLastStored();
        customerMoved();
    });
}

void TFPRESUPU::showLastStored()
{
    // "Last" means the final row in the table's own order, so the number shown depends on how
    // TMINIFAC is sorted. This also moves the table's current record.
    dm_.TMINIFAC->last();
    DBText7->setText(dm_.TMINIFAC->isEmpty() ? QString() : dm_.TMINIFAC->asString(QStringLiteral("NRO")));
}

// Runs on each change in np and when the window is shown. It overwrites CC, so a document typed by
// hand has to come after the customer is chosen, which is the order Enter follows.
void TFPRESUPU::customerMoved()
{
    const bool on = dm_.CLI->active() && !dm_.CLI->isEmpty();
    DBText2->setText(on ? dm_.CLI->asString(QStringLiteral("ID")) : QString());
    CC->setText(on ? dm_.CLI->asString(QStringLiteral("DOCUMEN")) : QString());
}

// Offers the list 1 price, or 0 when there is no article. PRventa can still be changed by hand
// before the line is added.
void TFPRESUPU::priceByText()
{
    const bool on = dm_.IBTAC_ART->active() && !dm_.IBTAC_ART->isEmpty();
    const double prun = on ? dm_.IBTAC_ART->asDouble(QStringLiteral("PRUN")) : 0;
    DBText5->setText(money(prun));
    PRventa->setText(money(prun));
}

// Starts from the PRUN price and then replaces it with that of the customer's list. With PRUN 100,
// PRUN2 90 and a customer on list 2, DBText5 stays at 100 and PRventa ends at 90.
void TFPRESUPU::priceByList()
{
    priceByText();
    data::Dataset& art = *dm_.IBTAC_ART;
    const QString code = busca->text();
    // The list price applies only if the current article's code really begins with what was typed,
    // ignoring case: "ab1" accepts "AB123". Otherwise the table may be standing on some other
    // article, and the PRUN price stays.
    if (code.isEmpty() || !art.active() || art.isEmpty() || !art.asString(QStringLiteral("CODFAB")).startsWith(code, Qt::CaseInsensitive))
        return;
    // No customer, or an empty LISTA, gives 0, for which Budget::listPrice() returns the price
    // passed in.
    const int list = dm_.CLI->active() && !dm_.CLI->isEmpty() ? int(dm_.CLI->value(QStringLiteral("LISTA")).toInt()) : 0;
    const double current = typedNumber(PRventa->text()).value_or(0);
    PRventa->setText(money(Budget::listPrice(list, art.asDouble(QStringLiteral("PRUN")), art.asDouble(QStringLiteral("PRUN2")),
                                             art.asDouble(QStringLiteral("PRUN3")), current)));
}

void TFPRESUPU::newBudget()
{
    ff1->setDate(ui::Clock::instance().today());
    EDNUMPRES->setFocus();
}

// Description, code and ids come from the current article record, while quantity and price come
// from the boxes, where the user may have changed them. Nothing is added unless there is an
// article and both figures read as numbers.
void TFPRESUPU::addLine()
{
    data::Dataset& art = *dm_.IBTAC_ART;
    if (!art.active() || art.isEmpty()) {
        ui::DialogService::instance().warning(this, QStringLiteral("No se encontró el producto solicitado"), applicationTitle());
        return;
    }
    const auto quantity = typedNumber(Ec->text());
    const auto price = typedNumber(PRventa->text());
    if (!quantity || !price) {
        ui::DialogService::instance().warning(this, !quantity ? QStringLiteral("La cantidad debe ser un número.")
                                                              : QStringLiteral("El precio debe ser un número."),
                                              applicationTitle());
        return;
    }
    BudgetLineInput line;
    line.articleId = art.value(QStringLiteral("ID")).toLongLong();
    line.description = art.asString(QStringLiteral("ARTICULO"));
    line.code = art.asString(QStringLiteral("CODFAB"));
    line.quantity = *quantity;
    line.price = *price;
    line.supplierId = art.value(QStringLiteral("CODPROV")).toLongLong();
    line.customerName = np->text();
    // Fills the hidden Date column with the clock's date. The date stored with the detail rows is
    // the one in ff1, which save() passes in the header.
    line.today = ui::Clock::instance().today();
    // The selected row serves as the insert position; with no selection the row count does, which
    // puts the line at the end.
    const QModelIndex selected = Grid111->currentIndex();
    Budget::addLine(*lines_, selected.isValid() ? selected.row() : lines_->rowCount(), line);
    computeTotals();
    // Back to one unit for the next article. The price stays until a finder's text changes.
    Ec->setText(QStringLiteral("1"));
}

// Called after each change this class makes to lines_, as the label does not follow the model by
// itself.
void TFPRESUPU::computeTotals()
{
    TOTALcom->setText(money(Budget::total(*lines_)));
}

// Used by save() to keep the finders from taking input while the tables behind them are committed
// and reopened.
void TFPRESUPU::setFinders(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{np, bart, busca})
        w->setEnabled(enabled);
}

// Returns true only when the budget was committed. Both catch blocks absorb the error after
// reporting it, so every path reaches the end, where the finders are enabled again.
bool TFPRESUPU::save()
{
    BudgetHeader header;
    header.customerName = np->text();
    header.document = CC->text();
    header.number = EDNUMPRES->text();
    header.date = ff1->date();
    // Summed from the lines, not read back from the label, so no formatted text has to be parsed.
    header.total = Budget::total(*lines_);
    header.bookStock = CheckStock->isChecked();
    setFinders(false);
    bool stored = false;
    try {
        dm_.startIfInactive();
        // The commit is passed in as a callback, so Budget decides when it runs. stored turns true
        // only after the call returns, commit included.
        Budget::save(dm_.session().transaction(), *lines_, header, [this] { dm_.commitAndReopen(); });
        stored = true;
    } catch (const BadCellError& bad) {
        // This error is thrown before the first write, so telling the user which value to correct
        // is enough. Its catch must stay ahead of the general one, which would otherwise take it.
        ui::DialogService::instance().warning(this, bad.message(), applicationTitle());
    } catch (...) {
        AppException(this, std::current_exception());
    }
    if (stored) {
        // Emptied only after a commit; a second click on save then cannot store the same lines
        // again.
        lines_->clear();
        computeTotals();
        // Kept apart from the try above because the budget is already stored: trouble in
        // re-reading the table does not change the result returned.
        guarded(this, [this] {
            dm_.TMINIFAC->refresh();
            showLastStored();
        });
    }
    // After a failure the lines, the total and the finders stay as they were, to mend and save again.
    setFinders(true);
    return stored;
}

// Empties the grid and its total; rows already stored in the database are not touched.
void TFPRESUPU::clearLines()
{
    lines_->clear();
    computeTotals();
}

void TFPRESUPU::deleteLine()
{
    const QModelIndex current = Grid111->currentIndex();
    // With no current row, as in an empty grid, there is nothing to remove and no valid row number
    // to pass on.
    if (!current.isValid())
        return;
    lines_->removeLine(current.row());
    computeTotals();
}

} // namespace backoffice
