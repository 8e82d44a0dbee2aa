/*
 * Lets the user browse, add, change and delete customers on a card and a list that share one data
 * source, so a row picked in either shows in the other. Widgets are built first and then tied to
 * columns; from there edits travel through the links into the shared customer table, and the
 * dataset's signals bring the price list back to its radio buttons. That table belongs to the data
 * module, so sorting it here or restricting it from the account dialog shows in both windows. A
 * commit button makes the changes permanent.
 */
#include "TFACLI.h"

#include "ErrorDictionary.h"
#include "WindowCommand.h"
#include "TFctacte.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FieldLinks.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/QueryDataset.h"
#include "data/TableDataset.h"
#include "schema/ValueCodes.h"
#include "ui/DialogService.h"
#include "zones/NavigatorHints.h"
#include "zones/TFzona.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QRadioButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

// buildControls must run ahead of bindFields, which hands the finished widgets to the links and
// uses the zone box's line edit. The tables are opened last, so the links and price-list handlers
// are already connected when the first rows arrive. Zones are left closed here; showEvent opens
// them.
TFACLI::TFACLI(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , file_(dm)
{
    setObjectName(QStringLiteral("FACLI"));
    setWindowTitle(QStringLiteral("ALTAS, BAJAS y MODIFICACIONES \"CLIENTES\""));
    buildControls();
    bindFields();
    // The number of the customer just posted.
    connect(&dm_, &Tdm::customerPosted, this, [this](qint64 id) { Lnum->setText(QString::number(id)); });
    guarded(this, [this] { openTables(false); });
    resize(720, 560);
}

// Puts together the search line, the two pages and the button row, then connects the commands.
// buildCard has to run before the connections because it creates BUltimo, BZonas and COrden, which
// would otherwise be null senders.
void TFACLI::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LBuscar = new QLabel(QStringLiteral("BUSCAR POR NOMBRE"), this);
    top->addWidget(LBuscar);
    DBFinder1 = new data::FinderEdit(this);
    DBFinder1->setObjectName(QStringLiteral("DBFinder1"));
    DBFinder1->setDataset(dm_.CLI, QStringLiteral("NOMBRE"));
    top->addWidget(DBFinder1, 1);
    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dm_.CliDS);
    zones::setRecordHints(*DBNavigator1);
    DBNavigator1->setConfirmDelete([this] {
        return ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?"));
    });
    // Connected after the navigator's own handlers, so this runs once the button has acted.
    for (int b = 0; b < data::Navigator::Count; ++b)
        connect(DBNavigator1->button(data::Navigator::Button(b)), &QToolButton::clicked, this,
                [this] { guarded(this, [this] { numberNewRow(); }); });
    top->addWidget(DBNavigator1);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Ficha = buildCard();
    PageControl1->addTab(Ficha, QStringLiteral("Ficha"));
    Lista = new QWidget(PageControl1);
    auto* lista = new QVBoxLayout(Lista);
    DBGrid1 = new data::DataGrid(Lista);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(dm_.CliDS);
    DBGrid1->setColumns({{QStringLiteral("ID"), QStringLiteral("Nº"), data::FieldKind::WholeNumber},
                         {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE")},
                         {QStringLiteral("DOCUMEN"), QStringLiteral("DOCUMENTO")}});
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { PageControl1->setCurrentWidget(Ficha); });
    lista->addWidget(DBGrid1);
    PageControl1->addTab(Lista, QStringLiteral("Lista"));
    layout->addWidget(PageControl1, 1);

    auto* bottom = new QHBoxLayout;
    BGuardar = new QPushButton(QStringLiteral("&GUARDAR"), this);
    BGuardar->setObjectName(QStringLiteral("BGuardar"));
    BGuardar->setToolTip(QStringLiteral("Fuerza la grabación de los cambios en disco, ante cortes de energía."));
    BCtaCte = new QPushButton(QStringLiteral("C&uenta Cte."), this);
    BCtaCte->setObjectName(QStringLiteral("BCtaCte"));
    BPremios = new QPushButton(QStringLiteral("&Premios"), this);
    BPremios->setObjectName(QStringLiteral("BPremios"));
    BCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    for (QPushButton* b : {BGuardar, BCtaCte, BPremios, BCerrar})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    connectCommand(BGuardar, this, &TFACLI::save);
    connectCommand(BCtaCte, this, &TFACLI::showCurrentAccount);
    connectCommand(BPremios, this, &TFACLI::showPrizes);
    connectCommand(BUltimo, this, &TFACLI::showHighestNumber);
    connectCommand(BZonas, this, &TFACLI::showZones);
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    // activated is emitted for a choice made by the user, even of the same entry again, but not
    // for a change made from code, so setting COrden's index in code does not sort the table.
    connect(COrden, &QComboBox::activated, this, [this](int choice) { guarded(this, [this, choice] { sortBy(choice); }); });
}

QWidget* TFACLI::buildCard()
{
    auto* card = new QWidget(this);
    auto* grid = new QGridLayout(card);
    auto* form = new QFormLayout;
    grid->addLayout(form, 0, 0);
    DBEdit1 = new QLineEdit(card);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setToolTip(QStringLiteral("Número interno del cliente, no debe repetirse."));
    form->addRow(QStringLiteral("Número"), DBEdit1);
    DBEdit2 = new QLineEdit(card);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    form->addRow(QStringLiteral("Nombre o Razón Social"), DBEdit2);
    DBEdit3 = new QLineEdit(card);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setToolTip(QStringLiteral("Ingrese sólo los números, sin puntos, guiones ni barras."));
    form->addRow(QStringLiteral("Nº de CUIT/DOC."), DBEdit3);
    DBEdit4 = new QLineEdit(card);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    form->addRow(QStringLiteral("Domicilio"), DBEdit4);
    DBComboBox1 = new QComboBox(card);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    for (const char* item : codes::documentType::Items)
        DBComboBox1->addItem(QString::fromUtf8(item));
    form->addRow(QStringLiteral("Tipo de documento"), DBComboBox1);
    DBComboBox2 = new QComboBox(card);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->setEditable(true);
    for (const char* item : codes::vatCondition::Items)
        DBComboBox2->addItem(QString::fromUtf8(item));
    form->addRow(QStringLiteral("Resp. I.V.A"), DBComboBox2);
    DBEdit5 = new QLineEdit(card);
    DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    form->addRow(QStringLiteral("Telefono"), DBEdit5);
    DBMemo1 = new QPlainTextEdit(card);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    form->addRow(QStringLiteral("Observaciones"), DBMemo1);

    auto* credit = new QFormLayout;
    grid->addLayout(credit, 0, 1);
    DBEdit6 = new QLineEdit(card);
    DBEdit6->setObjectName(QStringLiteral("DBEdit6"));
    credit->addRow(QStringLiteral("CUPO DE CREDITO"), DBEdit6);
    DBEdit7 = new QLineEdit(card);
    DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
    DBEdit7->setReadOnly(true);
    credit->addRow(QStringLiteral("CREDITO ACTUAL"), DBEdit7);
    DBEdit8 = new QLineEdit(card);
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBEdit8->setReadOnly(true);
    credit->addRow(QStringLiteral("CREDITO DISPONIBLE"), DBEdit8);
    DBRadioGroup1 = new QGroupBox(QStringLiteral("Lista de precios"), card);
    DBRadioGroup1->setObjectName(QStringLiteral("DBRadioGroup1"));
    auto* listas = new QVBoxLayout(DBRadioGroup1);
    Listas = new QButtonGroup(DBRadioGroup1);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(codes::priceList::Names[i]), DBRadioGroup1);
        listas->addWidget(button);
        // The id is the very value that goes into LISTA, so no translation is needed: the third
        // button, i = 2, gets Public + 2. showPriceList looks buttons up by this id and
        // pickPriceList stores it.
        Listas->addButton(button, codes::priceList::Public + i);
    }
    credit->addRow(DBRadioGroup1);
    auto* zona = new QHBoxLayout;
    DBComboBox3 = new QComboBox(card);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->setEditable(true); // an empty zone shows empty
    for (int zone : codes::customer::Zones)
        DBComboBox3->addItem(QString::number(zone));
    DBComboBox3->lineEdit()->setValidator(new QIntValidator(0, 32767, DBComboBox3));
    zona->addWidget(DBComboBox3, 1);
    BZonas = new QPushButton(QStringLiteral("&Zonas"), card);
    BZonas->setObjectName(QStringLiteral("BZonas"));
    zona->addWidget(BZonas);
    credit->addRow(QStringLiteral("Zona"), zona);
    COrden = new QComboBox(card);
    COrden->setObjectName(QStringLiteral("COrden"));
    COrden->addItems({QStringLiteral("NOMBRE"), QStringLiteral("NUMERO")});
    credit->addRow(QStringLiteral("ORDENAR POR:"), COrden);
    auto* numero = new QHBoxLayout;
    Lnum = new QLabel(card);
    Lnum->setObjectName(QStringLiteral("Lnum"));
    numero->addWidget(Lnum, 1);
    BUltimo = new QPushButton(QStringLiteral("Ultimo N de Cliente?"), card);
    BUltimo->setObjectName(QStringLiteral("BUltimo"));
    numero->addWidget(BUltimo);
    credit->addRow(numero);
    return card;
}

// Ties the card's inputs to columns of the current customer row, after which links_ carries the
// values. The radio buttons have no link, so the price list gets its own pair: showPriceList reads
// LISTA and pickPriceList writes it.
void TFACLI::bindFields()
{
    links_ = new data::FieldLinks(dm_.CliDS, this);
    links_->link(DBEdit1, QStringLiteral("ID"), data::FieldKind::WholeNumber, QStringLiteral("Número"));
    links_->link(DBEdit2, QStringLiteral("NOMBRE"));
    links_->link(DBEdit3, QStringLiteral("DOCUMEN"));
    links_->link(DBEdit4, QStringLiteral("DOM"));
    links_->link(DBComboBox1, QStringLiteral("TIPODOC"));
    links_->link(DBComboBox2, QStringLiteral("RESPIVA"));
    links_->link(DBEdit5, QStringLiteral("TEL"));
    links_->link(DBMemo1, QStringLiteral("OBS"));
    links_->link(DBEdit6, QStringLiteral("CREDITO_MAX"), data::FieldKind::Number, QStringLiteral("CUPO DE CREDITO"));
    links_->link(DBEdit7, QStringLiteral("ACTUAL"), data::FieldKind::Number);
    links_->link(DBEdit8, QStringLiteral("DISPONIBLE"), data::FieldKind::Number);
    // The link goes to the inner line edit, since the zone is typed text limited by a validator.
    // lineEdit() is null for a combo box that is not editable, so setEditable(true) in buildCard
    // has to stay.
    links_->link(DBComboBox3->lineEdit(), QStringLiteral("IDZONA"), data::FieldKind::WholeNumber, QStringLiteral("Zona"));

    // The price-list group shows and stores LISTA as 1 to 3.
    data::Dataset* customers = dm_.CLI;
    connect(customers, &data::Dataset::currentChanged, this, &TFACLI::showPriceList);
    connect(customers, &data::Dataset::reset, this, &TFACLI::showPriceList);
    connect(customers, &data::Dataset::rowChanged, this, &TFACLI::showPriceList);
    connect(Listas, &QButtonGroup::idClicked, this, [this](int list) { guarded(this, [this, list] { pickPriceList(list); }); });
    showPriceList();
}

// Mirrors LISTA in the radio buttons. Checking a button from code emits no idClicked, so nothing
// flows back into pickPriceList and moving through customers does not start an edit by this path.
void TFACLI::showPriceList()
{
    data::Dataset* customers = dm_.CLI;
    // An empty table still has a row to read while a new one is being entered, so emptiness counts
    // only in Browse. A table that is closed, or empty in Browse, gives list 0.
    const bool row = customers->active() && (customers->state() != data::DatasetState::Browse || !customers->isEmpty());
    const int list = row ? int(customers->asInt(QStringLiteral("LISTA"))) : 0;
    DBRadioGroup1->setEnabled(customers->active());
    if (QAbstractButton* b = Listas->button(list)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = Listas->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one call and restored at once. Going from a customer with LISTA 2 to an
        // empty table finds no button for 0 and clears the second one; without this the former
        // customer's list would stay checked.
        Listas->setExclusive(false);
        checked->setChecked(false);
        Listas->setExclusive(true);
    }
}

void TFACLI::pickPriceList(int list)
{
    data::Dataset* customers = dm_.CLI;
    if (!customers->active())
        return;
    // A browsed row has to be opened for editing before a value can be set; a row already in Edit
    // or Insert is left in that state, so what was typed earlier stays.
    if (customers->state() == data::DatasetState::Browse)
        customers->edit();
    customers->setValue(QStringLiteral("LISTA"), list);
}

// Starts the transaction first, then opens what is still closed; a table already open is left as
// it is. The constructor and each showEvent can therefore both call it without reading anything
// twice.
void TFACLI::openTables(bool withZones)
{
    dm_.startIfInactive();
    for (data::Dataset* d : {static_cast<data::Dataset*>(dm_.CLI), static_cast<data::Dataset*>(dm_.TCTACTE)})
        if (!d->active())
            d->open();
    if (withZones && !dm_.tzona->active())
        dm_.tzona->open();
}

void TFACLI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] { openTables(true); });
}

void TFACLI::closeEvent(QCloseEvent* event)
{
    // Other windows pick the customers from this query.
    guarded(this, [this] {
        if (dm_.IBQclientes->active())
            dm_.IBQclientes->refresh();
        else
            dm_.IBQclientes->open();
    });
    QWidget::closeEvent(event);
}

// Called after each navigator button, not just the insert one, so the state decides: anything but
// Insert returns at once. With 41 as the highest stored ID, the new row gets 42, shown in Lnum and
// written to ID.
void TFACLI::numberNewRow()
{
    if (dm_.CLI->state() != data::DatasetState::Insert)
        return;
    const qint64 number = file_.nextNumber();
    Lnum->setText(QString::number(number));
    dm_.CLI->setValue(QStringLiteral("ID"), number);
    links_->refresh();
    DBEdit2->setFocus();
}

void TFACLI::showHighestNumber()
{
    Lnum->setText(QString::number(file_.highestNumber()));
}

void TFACLI::sortBy(int choice)
{
    // Depends on the order of COrden's entries: index 1 is NUMERO, and anything else falls back to
    // the name. Entries added or reordered in buildCard must be matched here.
    file_.orderBy(choice == 1 ? CustomerFile::Order::ByNumber : CustomerFile::Order::ByName);
}

void TFACLI::save()
{
    dm_.commitRetaining();
}

void TFACLI::showCurrentAccount()
{
    auto* account = windows().find<TFctacte>(QStringLiteral("TFctacte"));
    if (!account || !dm_.CLI->active() || dm_.CLI->isEmpty())
        return;
    // Comes before ID is read, so the number passed on belongs to a row no longer being edited.
    dm_.CLI->checkBrowseMode();
    // Restricts the very customer table this window shows, so card and list hold just this
    // customer while the dialog runs; TFctacte::done lifts the restriction again.
    account->prepareFor(dm_.CLI->asInt(QStringLiteral("ID")));
    ui::DialogService::instance().execDialog(account);
}

void TFACLI::showPrizes()
{
    dm_.startIfInactive();
    if (!dm_.tpremios->active())
        dm_.tpremios->open();
    if (auto* prizes = qobject_cast<QWidget*>(windows().find(QStringLiteral("TFpremios")))) {
        prizes->show();
        prizes->raise();
    }
    // This window closes whether or not the prizes window was found, and closeEvent then refreshes
    // the shared customer query.
    close();
}

void TFACLI::showZones()
{
    if (auto* zones = windows().find<zones::TFzona>(QStringLiteral("TFzona"))) {
        zones->show();
        zones->raise();
        zones->activateWindow();
        zones->openTable();
    }
}

} // namespace backoffice
