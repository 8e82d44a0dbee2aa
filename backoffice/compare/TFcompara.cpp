/*
 * Shows and edits the suppliers' offers for the article selected on the article card. TRef holds
 * the offers and follows the card's table once follow has linked them; until then currentArticle
 * gives 0. Posting a row runs OfferBook::prepare, then a commit and rereadLists, which refills
 * QBarato and QCosto and the labels of the cheapest offer. Buttons, clicks and the keys caught by
 * eventFilter end in the same commands. The datasets are opened when the window is shown and
 * closed when it is hidden, so the scroll handlers act only while it is visible.
 */
#include "TFcompara.h"

#include "ErrorDictionary.h"
#include "OfferBook.h"
#include "TFsp.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// Null gives empty text rather than 0.00, so a missing cost stays distinguishable from a zero one;
// 12.5 gives "12.50".
QString twoDecimals(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

QPushButton* button(QWidget* parent, QHBoxLayout* row, const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}
} // namespace

TFcompara::TFcompara(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fcompara"));
    setWindowTitle(QStringLiteral("Comparar: Artículos por proveedor"));
    TRef = new data::TableDataset(dm.session(), QStringLiteral("TRef"), QStringLiteral("REF"), this);
    QBarato = new data::QueryDataset(dm.session(), QStringLiteral("QBarato"), this);
    QCosto = new data::QueryDataset(dm.session(), QStringLiteral("QCosto"), this);
    QProv = new data::QueryDataset(dm.session(), QStringLiteral("QProv"), this);
    // Runs for every post of TRef, whichever command started it. The article comes from the card
    // at the moment of posting, so it replaces any ID and IDART put in the row earlier, as
    // assignSupplier does.
    TRef->on(data::DatasetEvent::BeforePost, [this](data::Dataset& d) {
        OfferBook::prepare(d, currentArticle(), dm_.DB.transaction());
    });
    // The commit comes first, so the offer is already durable if rereading the lists fails. The
    // retaining form keeps the transaction context, so the work goes on without reopening
    // everything.
    TRef->on(data::DatasetEvent::AfterPost, [this](data::Dataset&) {
        dm_.commitRetaining();
        rereadLists();
    });
    connect(&dm, &Tdm::articleScrolled, this, [this] {
        // A hidden window has closed its datasets in hideEvent; showEvent rereads the lists when
        // it comes back.
        if (isVisible())
            guarded(this, [this] { rereadLists(); });
    });
    // Has to come last: the grids built there bind to the datasets created above.
    buildControls();
}

TFcompara::~TFcompara() = default;

// Builds the window from top to bottom, then connects it. The panels for costs, supplier articles
// and code entry start hidden and are shown by the commands; the connections come after all the
// widgets exist.
void TFcompara::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("ARTICULO"), this));
    search->addStretch(1);
    search->addWidget(new QLabel(QStringLiteral("Buscar Cod. Fab:"), this));
    EBusca = new QLineEdit(this);
    EBusca->setObjectName(QStringLiteral("EBusca"));
    EBusca->setToolTip(QStringLiteral("BUSCAR|Permite localizar rapidamente un producto por su código de fabricante."));
    search->addWidget(EBusca);
    layout->addLayout(search);

    DBGrid1 = new data::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);

    auto* suppliers = new QHBoxLayout;
    suppliers->addWidget(new QLabel(QStringLiteral("PROVEEDORES: F12= BUSCAR CODIGO"), this));
    BMostrar = button(this, suppliers, QStringLiteral("&MOSTRAR Lista de articulos del proveedor seleccionado"),
                      QStringLiteral("BMostrar"));
    layout->addLayout(suppliers);

    auto* cheapest = new QHBoxLayout;
    LIdart = new QLabel(this);
    LCodfab = new QLabel(this);
    LNombre = new QLabel(this);
    LCosto = new QLabel(this);
    // Pairs each caption with the label that showCheapest fills; the labels stay blank until the
    // first reread finds an offer.
    for (auto [caption, label] : {std::pair{"Cod. Interno: ", LIdart}, std::pair{"Cod. Fabricante: ", LCodfab},
                                  std::pair{"Proveedor: ", LNombre}, std::pair{"Costo: ", LCosto}}) {
        cheapest->addWidget(new QLabel(QString::fromUtf8(caption), this));
        cheapest->addWidget(label);
    }
    cheapest->addStretch(1);
    cheapest->addWidget(new QLabel(QStringLiteral("F5 = Ordenar x menor costo  ** F6 = Editar compara"), this));
    layout->addLayout(cheapest);

    // The grid works on TRef itself, not on a query, so what is typed here goes into the row that
    // save posts. The other offer lists are read from separate queries and need rereadLists to
    // catch up.
    DBGrid2 = new data::DataGrid(new data::DataSource(TRef, this),
                                 {{QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                                  {QStringLiteral("COSTO"), QStringLiteral("COSTO"), data::FieldKind::Number},
                                  {QStringLiteral("CODFAB"), QStringLiteral("CODFAB")},
                                  {QStringLiteral("FECHA"), QStringLiteral("FECHA"), data::FieldKind::Date},
                                  {QStringLiteral("REFPROID"), QStringLiteral("NRO.PROV"), data::FieldKind::WholeNumber}},
                                 this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setToolTip(QStringLiteral("Presione ENTER para GUARDAR|Presione F5 o haga click sobre el título de la "
                                       "columna para ordenar los datos."));
    layout->addWidget(DBGrid2, 1);

    PanelCosto = new QWidget(this);
    PanelCosto->setObjectName(QStringLiteral("PanelCosto"));
    auto* byCost = new QVBoxLayout(PanelCosto);
    DBGrid3 = new data::DataGrid(new data::DataSource(QCosto, this),
                                 {{QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), data::FieldKind::Text, {}, {}, false},
                                  {QStringLiteral("COSTO"), QStringLiteral("COSTO"), data::FieldKind::Number, {}, twoDecimals, false},
                                  {QStringLiteral("CODFAB"), QStringLiteral("CODFAB"), data::FieldKind::Text, {}, {}, false},
                                  {QStringLiteral("FECHA"), QStringLiteral("FECHA"), data::FieldKind::Date, {}, {}, false}},
                                 PanelCosto);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setStyleSheet(QStringLiteral("QTableView { color: blue; }"));
    byCost->addWidget(DBGrid3);
    // Shown by orderByCost and articleGridUsed, hidden again by hideByCost or showSupplierList.
    PanelCosto->hide();
    layout->addWidget(PanelCosto, 1);

    PanelProv = new QWidget(this);
    PanelProv->setObjectName(QStringLiteral("PanelProv"));
    auto* supplierList = new QVBoxLayout(PanelProv);
    supplierList->addWidget(new QLabel(QStringLiteral("Lista de Articulos del proveedor seleccionado"), PanelProv));
    DBGrid4 = new data::DataGrid(new data::DataSource(QProv, this),
                                 {{QStringLiteral("CODFAB"), QStringLiteral("COD. FABRICANTE"), data::FieldKind::Text, {}, {}, false},
                                  {QStringLiteral("ARTICULO"), QStringLiteral("ARTICULO"), data::FieldKind::Text, {}, {}, false},
                                  {QStringLiteral("COSTO"), QStringLiteral("COSTO"), data::FieldKind::Number, {}, twoDecimals, false}},
                                 PanelProv);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    supplierList->addWidget(DBGrid4);
    BCerrarLista = new QPushButton(QStringLiteral("Cerrar Lista de articulos del proveedor"), PanelProv);
    supplierList->addWidget(BCerrarLista);
    PanelProv->hide();
    layout->addWidget(PanelProv, 1);

    PanelCodigo = new QWidget(this);
    PanelCodigo->setObjectName(QStringLiteral("PanelCodigo"));
    auto* code = new QVBoxLayout(PanelCodigo);
    auto* codeTop = new QHBoxLayout;
    codeTop->addWidget(new QLabel(QStringLiteral("INGRESE EL CODIGO DEL FABRICANTE"), PanelCodigo), 1);
    BCerrarCodigo = button(PanelCodigo, codeTop, QStringLiteral("X"), QStringLiteral("BCerrarCodigo"));
    code->addLayout(codeTop);
    ECodigo = new QLineEdit(PanelCodigo);
    ECodigo->setObjectName(QStringLiteral("ECodigo"));
    code->addWidget(ECodigo);
    code->addWidget(new QLabel(QStringLiteral("Información:\nEscriba el código de fabricante de otro artículo y pulse "
                                              "Enter: su proveedor principal y su costo se agregan como oferta del "
                                              "artículo actual."),
                               PanelCodigo));
    PanelCodigo->hide();
    layout->addWidget(PanelCodigo);

    auto* buttons = new QHBoxLayout;
    BNuevo = button(this, buttons, QStringLiteral("&NUEVO"), QStringLiteral("BNuevo"));
    BModificar = button(this, buttons, QStringLiteral("&MODIFICAR"), QStringLiteral("BModificar"));
    BBorrar = button(this, buttons, QStringLiteral("&BORRAR ART."), QStringLiteral("BBorrar"));
    BGuardar = button(this, buttons, QStringLiteral("&GUARDAR"), QStringLiteral("BGuardar"));
    BCancelar = button(this, buttons, QStringLiteral("&CANCELAR"), QStringLiteral("BCancelar"));
    BRefrescar = button(this, buttons, QStringLiteral("&REFRESCAR"), QStringLiteral("BRefrescar"));
    BLista = button(this, buttons, QString(), QStringLiteral("BLista"));
    BTerminar = button(this, buttons, QStringLiteral("&TERMINAR"), QStringLiteral("BTerminar"));
    layout->addLayout(buttons);

    // Takes a member function so that each button runs its command through guarded in the same
    // way. The lambda copies run, because the local parameter is gone by the time the button is
    // clicked.
    auto command = [this](QPushButton* b, void (TFcompara::*run)()) {
        connect(b, &QPushButton::clicked, this, [this, run] { guarded(this, [this, run] { (this->*run)(); }); });
    };
    command(BNuevo, &TFcompara::newOffer);
    command(BModificar, &TFcompara::editOffer);
    command(BBorrar, &TFcompara::deleteOffer);
    command(BGuardar, &TFcompara::save);
    command(BCancelar, &TFcompara::cancelOffer);
    command(BRefrescar, &TFcompara::refreshOffers);
    command(BMostrar, &TFcompara::showSupplierList);
    // Only swaps the two views and reads nothing: QProv still holds the rows of the last show,
    // offer click or BMostrar.
    connect(BLista, &QPushButton::clicked, this, [this] {
        DBGrid2->hide();
        PanelProv->show();
    });
    connect(BCerrarLista, &QPushButton::clicked, this, [this] {
        PanelProv->hide();
        DBGrid2->show();
    });
    connect(BCerrarCodigo, &QPushButton::clicked, PanelCodigo, &QWidget::hide);
    connect(BTerminar, &QPushButton::clicked, this, &QWidget::close);
    // Connected directly, without guarded, because addFromCode catches its own exceptions.
    connect(ECodigo, &QLineEdit::returnPressed, this, &TFcompara::addFromCode);
    // editingFinished comes on Enter and also when the field loses the focus, so merely leaving
    // the field searches too; searchCode therefore ignores an empty text.
    connect(EBusca, &QLineEdit::editingFinished, this, [this] { guarded(this, [this] { searchCode(); }); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, &TFcompara::articleGridUsed);
    connect(DBGrid4, &QAbstractItemView::clicked, this, &TFcompara::articleGridUsed);
    // Selecting another offer may change the supplier, so QProv is refilled even while its panel
    // is hidden.
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { guarded(this, [this] { listSupplierArticles(); }); });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] {
        // picker_ is a QPointer: it is null if setPicker was not called or the picker has been
        // destroyed, and the double click then does nothing.
        if (picker_) {
            picker_->show();
            picker_->raise();
            picker_->activateWindow();
        }
    });
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { guarded(this, [this] { orderByCost(); }); });
    connect(DBGrid3, &QAbstractItemView::clicked, this, &TFcompara::hideByCost);
    // These three get their keys through eventFilter before they handle them; other widgets of the
    // window reach only keyPressEvent, and only with keys they leave unhandled.
    for (QObject* o : {static_cast<QObject*>(DBGrid1), static_cast<QObject*>(DBGrid2), static_cast<QObject*>(EBusca)})
        o->installEventFilter(this);
    resize(900, 640);
}

void TFcompara::follow(data::Dataset& articles)
{
    articles_ = &articles;
    // A source of its own: the card's keeps the card's captions.
    DBGrid1->setDataSource(new data::DataSource(&articles, this));
    DBGrid1->setColumns({{QStringLiteral("BARCODE"), QStringLiteral("BARCODE"), data::FieldKind::Text, {}, {}, false},
                         {QStringLiteral("CODFAB"), QStringLiteral("CODFAB"), data::FieldKind::Text, {}, {}, false},
                         {QStringLiteral("ARTICULO"), QStringLiteral("ARTICULO"), data::FieldKind::Text, {}, {}, false},
                         {QStringLiteral("NOMBREPRO"), QStringLiteral("PROV. ACTUAL"), data::FieldKind::Text, {}, {}, false}});
    // Makes TRef the detail of the card's table: its rows are those whose IDART equals the ID of
    // the current article.
    TRef->setMasterLink(&articles, QStringLiteral("ID"), QStringLiteral("IDART"));
    // The handler is stored in the articles dataset, which may outlive this window. The guarded
    // pointer turns null when the window is destroyed, where a plain this would dangle.
    QPointer<TFcompara> self(this);
    articles.on(data::DatasetEvent::AfterScroll, [self](data::Dataset&) {
        if (self && self->isVisible())
            self->rereadLists();
    });
}

void TFcompara::setPicker(TFsp* picker) { picker_ = picker; }

// Gives 0 when there is no article to speak of: follow not yet called, the table destroyed or
// closed, or no rows in it. The order of the tests matters, as the field is read only once a
// current row is known to exist.
qint64 TFcompara::currentArticle() const
{
    return articles_ && articles_->active() && !articles_->isEmpty() ? articles_->asInt(QStringLiteral("ID")) : 0;
}

// Opening TRef comes before the two reads, which take the article and the supplier from its
// current row. TRef may already be open, for example when assignSupplier ran while the window was
// hidden.
void TFcompara::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!TRef->active())
            TRef->open();
        rereadLists();
        listSupplierArticles();
    });
}

void TFcompara::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Closed while hidden, so moving the card costs nothing then; a pending offer is posted first.
    if (guarded(this, [this] { TRef->checkBrowseMode(); }))
        for (data::Dataset* d : {static_cast<data::Dataset*>(TRef), static_cast<data::Dataset*>(QBarato),
                                 static_cast<data::Dataset*>(QCosto), static_cast<data::Dataset*>(QProv)})
            d->close();
}

void TFcompara::keyPressEvent(QKeyEvent* event)
{
    // F5 and F6 reach this window only from its own widgets: the purchase windows give them their
    // own meaning (save, print, consult).
    if (event->key() == Qt::Key_F5)
        guarded(this, [this] { orderByCost(); });
    else if (event->key() == Qt::Key_F6)
        hideByCost();
    else
        QWidget::keyPressEvent(event);
}

// Returning true consumes the key, so the watched widget never sees it; keys passed on to the base
// class keep their normal effect.
bool TFcompara::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == DBGrid1) {
        // Any key in the article grid refreshes the offers and shows the costs, before the grid
        // acts on it. With an arrow key this still concerns the old article; the scroll that
        // follows rereads the lists for the new one.
        articleGridUsed();
        if (key == Qt::Key_Escape) {
            EBusca->setFocus();
            return true;
        }
        if (key == Qt::Key_F12) {
            // True carries the text of EBusca into the code entry; from the offers grid, below,
            // the entry keeps what it had.
            showCodeEntry(true);
            return true;
        }
    } else if (watched == DBGrid2) {
        // Both keys are needed: Qt reports the main Enter as Key_Return and the one on the numeric
        // keypad as Key_Enter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
            guarded(this, [this] { save(); });
            return true;
        }
        if (key == Qt::Key_F12) {
            showCodeEntry(false);
            return true;
        }
    } else if (watched == EBusca && key == Qt::Key_F12) {
        showCodeEntry(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Serves clicks in both the article grid and the supplier's article list, as well as keys in the
// former. The panel is shown after the refresh, so an exception there leaves it as it was.
void TFcompara::articleGridUsed()
{
    guarded(this, [this] {
        refreshOffers();
        PanelCosto->show();
    });
}

// Takes the article from the current offer, not from the card. An article without offers therefore
// gives 0: both queries are closed and showCheapest blanks the labels. With offers at 12.5 and 9,
// QBarato starts with the row of cost 9 and LCosto reads "9.00".
void TFcompara::rereadLists()
{
    const qint64 article = TRef->active() && !TRef->isEmpty() ? TRef->asInt(QStringLiteral("IDART")) : 0;
    if (article != 0) {
        OfferBook::readCheapest(*QBarato, article);
        OfferBook::readByCost(*QCosto, article);
    } else {
        QBarato->close();
        QCosto->close();
    }
    showCheapest();
}

// Relies on the order set by OfferBook::readCheapest, where row 0 is the cheapest offer. It must
// run after QBarato is reread or closed, or the labels would describe the previous article.
void TFcompara::showCheapest()
{
    const bool any = QBarato->active() && !QBarato->isEmpty();
    auto text = [&](const char* field) { return any ? QBarato->valueAt(0, QString::fromLatin1(field)).toString() : QString(); };
    LIdart->setText(text("IDART"));
    LCodfab->setText(text("CODFAB"));
    LNombre->setText(text("NOMBRE"));
    LCosto->setText(any ? twoDecimals(QBarato->valueAt(0, QStringLiteral("FIELD_1"))) : QString());
}

// Only opens a new row; nothing reaches the database until save posts it, and cancelOffer drops
// it.
void TFcompara::newOffer()
{
    TRef->append();
    DBGrid2->setFocus();
}

void TFcompara::editOffer()
{
    TRef->edit();
    DBGrid2->setFocus();
}

void TFcompara::deleteOffer()
{
    // The empty test comes first, so no question is asked when there is nothing to delete.
    if (TRef->isEmpty() || !ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?")))
        return;
    TRef->remove();
}

// Does nothing unless a row is being entered or edited, so Enter in a grid that is only being
// browsed is harmless. The post sets off the BeforePost and AfterPost handlers, which number the
// offer, commit it and reread the lists.
void TFcompara::save()
{
    if (TRef->state() == data::DatasetState::Edit || TRef->state() == data::DatasetState::Insert)
        TRef->post();
}

void TFcompara::cancelOffer() { TRef->cancel(); }

// Refreshes TRef if it is open and opens it otherwise, so it also works after hideEvent has closed
// it. The lists are reread last because they depend on the current row of TRef.
void TFcompara::refreshOffers()
{
    dm_.startIfInactive();
    if (TRef->active())
        TRef->refresh();
    else
        TRef->open();
    rereadLists();
}

// The offers in TRef keep their order; the sorted view is the separate list of QCosto. BNuevo
// stays disabled until hideByCost enables it.
void TFcompara::orderByCost()
{
    rereadLists();
    PanelCosto->show();
    BNuevo->setEnabled(false);
}

void TFcompara::hideByCost()
{
    PanelCosto->hide();
    BNuevo->setEnabled(true);
}

void TFcompara::showSupplierList()
{
    DBGrid2->show();
    PanelProv->show();
    PanelCosto->hide();
    // Uses the distinct list, which has no order by. Without a current offer the supplier is null
    // and the list comes out empty.
    OfferBook::readSupplierArticles(*QProv, TRef->isEmpty() ? QVariant() : TRef->value(QStringLiteral("REFPROID")), true);
}

// Refills QProv with the list ordered by article name, without showing or hiding a panel. A closed
// TRef has no current supplier, so the rows already in QProv are left alone.
void TFcompara::listSupplierArticles()
{
    if (!TRef->active())
        return;
    OfferBook::readSupplierArticles(*QProv, TRef->isEmpty() ? QVariant() : TRef->value(QStringLiteral("REFPROID")), false);
}

void TFcompara::showCodeEntry(bool fromSearch)
{
    PanelCodigo->show();
    if (fromSearch)
        ECodigo->setText(EBusca->text());
    ECodigo->setFocus();
}

// Copies the article found by its code into a new offer and posts it at once. The code is used as
// typed, without trimming, unlike in searchCode. When nothing is found the panel stays open for
// another try.
void TFcompara::addFromCode()
{
    try {
        dm_.startIfInactive();
        const auto offer = OfferBook::articleOffer(dm_.DB.transaction(), ECodigo->text());
        if (offer) {
            TRef->append();
            TRef->setValue(QStringLiteral("REFPROID"), offer->supplier);
            TRef->setValue(QStringLiteral("NOMBRE"), offer->name);
            TRef->setValue(QStringLiteral("COSTO"), offer->cost);
            TRef->setValue(QStringLiteral("CODFAB"), offer->code);
            TRef->setValue(QStringLiteral("FECHA"), offer->date);
            PanelCodigo->hide();
            // The handlers of TRef do the rest here: BeforePost gives the row its ID and the
            // current article, and AfterPost commits. An article without a cost is refused there,
            // and control goes to the catch below.
            TRef->post();
            TRef->refresh();
        } else {
            ui::DialogService::instance().info(this, QStringLiteral("No se encontró el artículo"));
        }
        // Both outcomes end by reopening TRef, so the grid shows what the database holds before
        // the lists are reread.
        TRef->close();
        TRef->open();
        dm_.commitRetaining();
        rereadLists();
    } catch (const std::exception&) {
        ui::DialogService::instance().error(this, QStringLiteral("ERROR DE COMPARACION!!"));
    }
}

// Moves the card's own table to the article found, so the offers change with it through the master
// link. Upper and lower case are treated alike.
void TFcompara::searchCode()
{
    const QString code = EBusca->text().trimmed();
    if (code.isEmpty() || !articles_ || !articles_->active())
        return;
    if (!articles_->locate(QStringLiteral("CODFAB"), code, int(data::LocateOption::CaseInsensitive)))
        ui::DialogService::instance().info(this, QStringLiteral("No se encontró el código ingresado"));
}

// Fills in the supplier but does not post: the cost is still to be typed, and OfferBook::prepare
// refuses the offer without it. Posting is then up to save.
void TFcompara::assignSupplier(const QVariant& supplier, const QString& name)
{
    dm_.startIfInactive();
    if (!TRef->active())
        TRef->open();
    // A new offer unless one is being entered: on an existing offer the supplier would go under the
    // other supplier's cost.
    if (TRef->state() != data::DatasetState::Insert)
        TRef->append();
    TRef->setValue(QStringLiteral("NOMBRE"), name);
    TRef->setValue(QStringLiteral("REFPROID"), supplier);
    // A placeholder only, as prepare puts a generated number in its place at the post.
    TRef->setValue(QStringLiteral("ID"), 0);
    TRef->setValue(QStringLiteral("IDART"), currentArticle());
    DBGrid2->setFocus();
}

} // namespace backoffice
