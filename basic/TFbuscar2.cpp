/*
 * Runs the main window: it connects to the database on the path typed, shows the articles for
 * editing and leads to the other windows. Window activation and the connect button both ask
 * opener_ for a connection, and openConnection decides from the result whether abrirTablas may
 * run. The grid, navigator, finder and linked controls work on the one articles table of file_.
 * The supplier and category combos stay empty and without effect until linkLists is given their
 * datasets.
 */
#include "TFbuscar2.h"

#include "BoldCellDelegate.h"
#include "TAboutBox.h"
#include "TFACLI.h"
#include "TFprov.h"
#include "TFrubros.h"
#include "TessalyProgram.h"
#include "TillLauncher.h"
#include "ui/DialogService.h"
#include "data/FieldLinks.h"
#include "data/PictureBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace basic {

namespace {

// Hands the widget back with its own type, so it can be created, named and assigned in one
// expression.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const QString kArtzip = QStringLiteral("ARTZIP");

} // namespace

TFbuscar2::TFbuscar2(TessalyProgram& program, std::shared_ptr<settings::SettingsStore> store, QWidget* parent)
    : QMainWindow(parent)
    , program_(program)
    , opener_(program.DB(), std::move(store))
    , file_(program.session(), this)
{
    setObjectName(QStringLiteral("TFbuscar2"));
    setWindowTitle(QStringLiteral("Tessaly"));
    // The order matters: createControls hands source_ to the grid, navigator and links, and
    // connectControls needs the finished controls.
    source_ = new data::DataSource(file_.IBTable1, this);
    createControls();
    connectControls();
}

void TFbuscar2::createControls()
{
    auto* tablas = menuBar()->addMenu(QStringLiteral("&Tablas"));
    MClientes = tablas->addAction(QStringLiteral("&Clientes..."));
    MProveedores = tablas->addAction(QStringLiteral("&Proveedores..."));
    MRubros = tablas->addAction(QStringLiteral("&Rubros..."));
    MSalir = tablas->addAction(QStringLiteral("&Salir")); // no action, as it always was
    auto* ayuda = menuBar()->addMenu(QStringLiteral("AYUDA"));
    MAcerca = ayuda->addAction(QStringLiteral("ACERCA DE..."));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QFrame(central);
    auto* grid = new QGridLayout(top);
    DBFinderCodigo = named(new QLineEdit(top), "DBFinderCodigo");
    // Stays off until the articles open; the stateChanged connection in connectControls turns it
    // on and off with the table.
    DBFinderCodigo->setEnabled(false);
    DBFinderDescripcion = named(new data::FinderEdit(top), "DBFinderDescripcion");
    DBFinderDescripcion->setDataset(file_.IBTable1, kArtzip);
    CORDEN = named(new QComboBox(top), "CORDEN");
    CORDEN->addItems(ArticleFile::orderItems());
    // The table starts ordered by ID, which the combo does not offer, so no item is selected;
    // adding the items would otherwise have selected the first.
    CORDEN->setCurrentIndex(-1);
    ComboProveedor = named(new QComboBox(top), "ComboProveedor");
    ComboProveedor->setMaxVisibleItems(14);
    ComboRubro = named(new QComboBox(top), "ComboRubro");
    EditArtzip = named(new QLineEdit(top), "EditArtzip");
    EditArtzip->setMaxLength(18);
    grid->addWidget(new QLabel(QStringLiteral("BUSCAR POR CODIGO"), top), 0, 0);
    grid->addWidget(DBFinderCodigo, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("BUSCAR POR DESCRIPCION"), top), 0, 1);
    grid->addWidget(DBFinderDescripcion, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral(" ORDENAR: "), top), 0, 2);
    grid->addWidget(CORDEN, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("PROVEEDOR"), top), 2, 0);
    grid->addWidget(ComboProveedor, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("RUBRO"), top), 2, 1);
    grid->addWidget(ComboRubro, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("DESCRIPCION BREVE"), top), 2, 2);
    grid->addWidget(EditArtzip, 3, 2);

    Botones = named(new data::Navigator(top), "Botones");
    Botones->setDataSource(source_);
    Botones->setVisibleButtons({data::Navigator::Insert, data::Navigator::Delete, data::Navigator::Cancel,
                                data::Navigator::Post, data::Navigator::Refresh});
    // Covers the same five buttons made visible just above; a button added there needs its text
    // here too.
    const std::pair<data::Navigator::Button, const char*> texts[] = {
        {data::Navigator::Insert, "&Nuevo"}, {data::Navigator::Delete, "&Eliminar"},
        {data::Navigator::Cancel, "&Cancelar"}, {data::Navigator::Post, "&Guardar"},
        {data::Navigator::Refresh, "&Refrescar"}};
    for (const auto& [button, text] : texts) {
        Botones->button(button)->setText(QString::fromUtf8(text));
        Botones->button(button)->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // Only Ok lets the deletion go on; Cancel or closing the question gives false.
    Botones->setConfirmDelete([this] {
        return ui::DialogService::instance().message(this, ui::MessageKind::Question, QStringLiteral("Tessaly"),
                   QStringLiteral("¿Desea eliminar el registro?"), QMessageBox::Ok | QMessageBox::Cancel)
            == QMessageBox::Ok;
    });
    grid->addWidget(Botones, 4, 0, 1, 3);
    BFacturar = named(new QPushButton(QStringLiteral("&Facturar"), top), "BFacturar");
    BFoto = named(new QPushButton(QStringLiteral("Cargar &Foto del producto"), top), "BFoto");
    grid->addWidget(BFacturar, 0, 3);
    grid->addWidget(BFoto, 1, 3);
    LabPrograma = named(new QLabel(QStringLiteral("Tessaly"), top), "LabPrograma");
    LabVersion = named(new QLabel(QStringLiteral("Versión: 1.0"), top), "LabVersion");
    LabUltimo = named(new QLabel(QStringLiteral("Ultimo Nº de REG."), top), "LabUltimo");
    LabUltimoNro = named(new QLabel(top), "LabUltimoNro");
    grid->addWidget(LabPrograma, 2, 3);
    grid->addWidget(LabVersion, 3, 3);
    grid->addWidget(LabUltimo, 0, 4);
    grid->addWidget(LabUltimoNro, 1, 4);
    layout->addWidget(top);

    auto* middle = new QHBoxLayout();
    Grid = named(new data::DataGrid(central), "Grid");
    Grid->setDataSource(source_);
    using data::FieldKind;
    Grid->setColumns({{QStringLiteral("ID"), QStringLiteral("Nº REG"), FieldKind::WholeNumber},
                      {QStringLiteral("CODFAB"), QStringLiteral("CODIGO")},
                      {QStringLiteral("ARTICULO"), QStringLiteral("DECRIPCION EXTENDIDA")},
                      {QStringLiteral("COSTO"), QStringLiteral("COSTO"), FieldKind::Number},
                      {QStringLiteral("PRUN"), QStringLiteral("PRECIO VTA."), FieldKind::Number},
                      {QStringLiteral("CANT_INI"), QStringLiteral("CANT_INI"), FieldKind::Number},
                      {QStringLiteral("CANTV"), QStringLiteral("CANT.V"), FieldKind::Number},
                      {QStringLiteral("CANTC"), QStringLiteral("CANT.C"), FieldKind::Number},
                      {QStringLiteral("STOCK"), QStringLiteral("STOCK"), FieldKind::Number, {}, {}, false}});
    // The sale price in bold: its column is known once the table is read.
    auto* bold = new BoldCellDelegate(Grid);
    // Runs at every model reset because the columns may be rebuilt then. A missing PRUN gives a
    // negative column and is skipped, and the delegate is set only when the column does not have
    // it yet.
    connect(source_, &QAbstractItemModel::modelReset, Grid, [this, bold] {
        const int price = Grid->column(QStringLiteral("PRUN"));
        if (price >= 0 && Grid->itemDelegateForColumn(price) != bold)
            Grid->setItemDelegateForColumn(price, bold);
    });
    middle->addWidget(Grid, 1);

    PFOTO = named(new QFrame(central), "PFOTO");
    PFOTO->setFrameShape(QFrame::Panel);
    auto* foto = new QGridLayout(PFOTO);
    BCerrarFoto = named(new QToolButton(PFOTO), "BCerrarFoto");
    BCerrarFoto->setText(QStringLiteral("X"));
    BCerrarFoto->setToolTip(QStringLiteral("CERRAR IMAGEN"));
    BOkFoto = named(new QPushButton(QStringLiteral("OK"), PFOTO), "BOkFoto");
    Imagen = named(new data::PictureBox(PFOTO), "Imagen");
    Imagen->setMinimumSize(200, 200);
    BFotos = named(new QPushButton(QStringLiteral("Fotos..."), PFOTO), "BFotos");
    auto* nota = new QLabel(QStringLiteral("Para borrar la imagen actual, presione \"Modificar\" luego, "
                                           "selecciónela y pulse CTRL+X"), PFOTO);
    nota->setWordWrap(true);
    foto->addWidget(new QLabel(QStringLiteral("BUSCAR IMAGEN"), PFOTO), 0, 0);
    foto->addWidget(BCerrarFoto, 0, 1);
    foto->addWidget(Imagen, 1, 0, 1, 2);
    foto->addWidget(BFotos, 2, 0);
    foto->addWidget(BOkFoto, 2, 1);
    foto->addWidget(nota, 3, 0, 1, 2);
    // Hidden until BFoto shows it; BCerrarFoto and BOkFoto both just hide it again, so neither
    // undoes a picture already loaded.
    PFOTO->hide();
    middle->addWidget(PFOTO);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(new QLabel(QStringLiteral("Base de datos"), central));
    edb = named(new QLineEdit(QStringLiteral("C:\\Tarvenholm\\fac.gdb"), central), "edb");
    BConectar = named(new QPushButton(QStringLiteral("Conectar"), central), "BConectar");
    BConectar->setToolTip(QStringLiteral("Conectar a base de datos"));
    BSalir = named(new QPushButton(QStringLiteral("&Salir"), central), "BSalir");
    Lruta = named(new QLabel(central), "Lruta");
    // Never shown here, but its text still follows the connection: openConnection writes the
    // opened path and clears it on failure.
    Lruta->hide();
    bottom->addWidget(edb, 1);
    bottom->addWidget(BConectar);
    bottom->addWidget(BSalir);
    bottom->addWidget(Lruta);
    layout->addLayout(bottom);
    setCentralWidget(central);

    // The short description and the picture are edited outside the grid, so they are bound to the
    // current article here. ARTZIP is linked as upper case.
    links_ = new data::FieldLinks(source_, this);
    links_->link(EditArtzip, kArtzip, data::FieldKind::UpperCase, QStringLiteral("DESCRIPCION BREVE"));
    links_->link(Imagen, QStringLiteral("IMAGEN"));
}

void TFbuscar2::connectControls()
{
    data::TableDataset* art = file_.IBTable1;
    // The windows belong to program_ and are looked up at the click, so they need not exist yet
    // when this window is built.
    connect(MClientes, &QAction::triggered, this, [this] { program_.FACLI->show(); });
    connect(MProveedores, &QAction::triggered, this, [this] { program_.Fprov->show(); });
    connect(MRubros, &QAction::triggered, this, [this] { program_.Frubros->show(); });
    connect(MAcerca, &QAction::triggered, this, [this] { program_.AboutBox->show(); });

    connect(art, &data::Dataset::stateChanged, DBFinderCodigo, [this, art] { DBFinderCodigo->setEnabled(art->active()); });
    // Enter looks the code up in CODFAB without regard to case. An empty text or a closed table
    // skips the search, but the focus moves on either way.
    connect(DBFinderCodigo, &QLineEdit::returnPressed, this, [this, art] {
        if (art->active() && !DBFinderCodigo->text().isEmpty())
            art->locate(QStringLiteral("CODFAB"), DBFinderCodigo->text(), int(data::LocateOption::CaseInsensitive));
        focusNextChild();
    });
    // textEdited comes only from typing, so a text set by the program does not wipe the code.
    connect(DBFinderDescripcion, &QLineEdit::textEdited, DBFinderCodigo, &QLineEdit::clear);
    connect(DBFinderDescripcion, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // activated comes only from a choice by the user, so setting the index in code starts no sort.
    connect(CORDEN, &QComboBox::activated, this, &TFbuscar2::sortBy);

    // pressed comes before the clicked of the same press, so the highest number is read ahead of
    // anything the button does on clicked.
    connect(Botones->button(data::Navigator::Post), &QToolButton::pressed, this, [this] { file_.rereadHighest(); });
    connect(Botones->button(data::Navigator::Refresh), &QToolButton::clicked, this, [this] { file_.rereadHighest(); });
    // The label is fed by the query's reset signal, so those who reread the query need not touch
    // it.
    connect(file_.IBQuery1, &data::Dataset::reset, this, &TFbuscar2::showHighest);

    connect(BFacturar, &QPushButton::clicked, this, &TFbuscar2::launchTill);
    connect(BFoto, &QPushButton::clicked, PFOTO, &QWidget::show);
    connect(BCerrarFoto, &QToolButton::clicked, PFOTO, &QWidget::hide);
    connect(BOkFoto, &QPushButton::clicked, PFOTO, &QWidget::hide);
    connect(BFotos, &QPushButton::clicked, this, &TFbuscar2::choosePhoto);

    connect(BConectar, &QPushButton::clicked, this, &TFbuscar2::connectDatabase);
    connect(BSalir, &QPushButton::clicked, this, &QWidget::close);
}

// Ties each combo to its list dataset and to the articles in both directions: list changes refill
// it, article changes move its selection, and a choice by the user is written to the current
// article. Call it once per pair of datasets, as a second call would add every connection again.
void TFbuscar2::linkLists(data::Dataset* proveedores, data::Dataset* rubros)
{
    data::Dataset* art = file_.IBTable1;
    // Each row gives the combo, its list, the field shown, the list's key and the article field
    // compared with it. Suppliers are matched by ID against CODPROV, categories by their name in
    // RUBRO on both sides.
    const std::tuple<QComboBox*, data::Dataset*, QString, QString, QString> lists[] = {
        {ComboProveedor, proveedores, QStringLiteral("NOMBRE"), QStringLiteral("ID"), QStringLiteral("CODPROV")},
        {ComboRubro, rubros, QStringLiteral("RUBRO"), QStringLiteral("RUBRO"), QStringLiteral("RUBRO")}};
    for (const auto& [combo, list, shown, key, field] : lists) {
        // Refilling loses the selection and would leave the first item showing, so followList must
        // come after fillList.
        auto reload = [this, combo, list, shown, key, field] {
            fillList(combo, list, shown);
            followList(combo, list, key, field);
        };
        auto follow = [this, combo, list, key, field] { followList(combo, list, key, field); };
        connect(list, &data::Dataset::reset, combo, reload);
        connect(list, &data::Dataset::rowChanged, combo, reload);
        // A new current article, a changed row or a reset table can each alter the value to show,
        // so all three lead to followList.
        connect(art, &data::Dataset::reset, combo, follow);
        connect(art, &data::Dataset::currentChanged, combo, follow);
        connect(art, &data::Dataset::rowChanged, combo, follow);
        const bool supplier = combo == ComboProveedor;
        // The combo's index serves as the record number: fillList adds one item per record in the
        // list's order, so item 3 is record 3. Skipping or sorting items there would write the
        // wrong ID here.
        connect(combo, &QComboBox::activated, this, [this, list, shown, supplier](int index) {
            const QString name = list->valueAt(index, shown).toString();
            const QVariant id = list->valueAt(index, QStringLiteral("ID"));
            if (supplier)
                file_.chooseSupplier(id, name);
            else
                file_.chooseCategory(id, name);
        });
        // The first fill, for lists that were open before these connections were made.
        reload();
    }
}

// Rebuilds the items from the list, one per record, including records with an empty name so
// positions stay equal. A closed list leaves the combo empty and disabled.
void TFbuscar2::fillList(QComboBox* combo, data::Dataset* list, const QString& field)
{
    // Keeps index changes during the rebuild from reaching other code as if they were choices.
    const QSignalBlocker block(combo);
    combo->clear();
    if (list->active())
        for (int r = 0; r < list->recordCount(); ++r)
            combo->addItem(list->valueAt(r, field).toString());
    combo->setEnabled(list->active());
}

// Shows the list row whose key is the article's value, or nothing.
void TFbuscar2::followList(QComboBox* combo, data::Dataset* list, const QString& listKey, const QString& articleField)
{
    const QSignalBlocker block(combo);
    data::Dataset* art = file_.IBTable1;
    // Stays -1, which blanks the combo, when a dataset is closed, there is no article, its value
    // is empty or no key matches.
    int shown = -1;
    if (art->active() && !art->isEmpty() && list->active()) {
        const QString want = art->value(articleField).toString();
        // Keys are compared as text and the first match wins: a CODPROV of 12 against IDs 3, 12,
        // 12 selects row 1.
        for (int r = 0; r < list->recordCount() && shown < 0 && !want.isEmpty(); ++r)
            if (list->valueAt(r, listKey).toString() == want)
                shown = r;
    }
    combo->setCurrentIndex(shown);
}

// Every activation tries the connection, including the one that follows when a dialog over this
// window closes. After a failure that would repeat the message, but the opener then answers
// Skipped for the same path.
bool TFbuscar2::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activate();
    return QMainWindow::event(event);
}

// closed is emitted only when the base class accepted the event, so a refused close is not
// announced.
void TFbuscar2::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

// On a path already open this still goes on to abrirTablas, so tables that were closed meanwhile
// are opened again.
void TFbuscar2::activate()
{
    if (!openConnection(opener_.activate(edb->text())))
        return;
    abrirTablas();
}

// Differs from activate in that a refused path is tried, and reported, at each click.
void TFbuscar2::connectDatabase()
{
    if (!openConnection(opener_.connectTo(edb->text())))
        return;
    abrirTablas();
}

// False when there is no connection to open tables on; a refused path gives its message once.
bool TFbuscar2::openConnection(DatabaseOpener::Result result)
{
    switch (result) {
    case DatabaseOpener::Result::Failed:
        program_.session().closeDatasets(); // nothing is left showing another database's rows
        Lruta->clear();
        ui::DialogService::instance().error(this, DatabaseOpener::failureMessage(), QStringLiteral("Tessaly"));
        return false;
    case DatabaseOpener::Result::Skipped:
        return false;
    case DatabaseOpener::Result::Connected:
        // Datasets opened before the switch are closed so that abrirTablas, which follows on true,
        // opens them on the new database.
        program_.session().closeDatasets();
        Lruta->setText(opener_.openedPath());
        return true;
    case DatabaseOpener::Result::AlreadyOpen:
        return true;
    }
    return false;
}

// Opens what the main and card windows work on, after making sure a transaction is running for
// them. It is called on every activation, so it has to stand being repeated.
void TFbuscar2::abrirTablas()
{
    program_.session().startIfInactive();
    file_.IBTable1->open();
    program_.FACLI->IBTclientes->open();
    program_.Frubros->IBTrubros->open();
    // The highest number is read here only when the query is closed; later readings are left to
    // the navigator's buttons.
    if (!file_.IBQuery1->active())
        file_.IBQuery1->open();
    program_.Fprov->IBTprov->open();
}

void TFbuscar2::sortBy(int item)
{
    // Taken before the change, since after a failure the table's own setting may already be the
    // new one.
    const QString before = file_.IBTable1->indexFieldNames();
    try {
        file_.setOrder(item);
    } catch (...) {
        // The combo keeps showing the order the rows are in.
        const QSignalBlocker block(CORDEN);
        // For example CODFAB gives item 2, while the starting order ID is not offered and gives
        // -1, which leaves the combo blank.
        const int shown = ArticleFile::orderItem(before);
        CORDEN->setCurrentIndex(shown);
        // Passed on after the combo is put right, so the failure is still reported further up.
        throw;
    }
}

void TFbuscar2::showHighest()
{
    LabUltimoNro->setText(file_.highestText());
}

// The launcher supplies the text of the message; nothing is shown when the start succeeds.
void TFbuscar2::launchTill()
{
    QString error;
    if (!TillLauncher::start(&error))
        ui::DialogService::instance().error(this, error, QStringLiteral("Tessaly"));
}

void TFbuscar2::choosePhoto()
{
    auto& dialogs = ui::DialogService::instance();
    const QString file = dialogs.openFileName(this, QStringLiteral("Abir foto del producto"), QString(),
                                              QStringLiteral("JPEG Image File (*.jpg)"));
    // An empty name means the dialog was cancelled; the article is not put in edit.
    if (file.isEmpty())
        return;
    QString error;
    if (!file_.loadPhoto(file, &error))
        dialogs.warning(this, error, QStringLiteral("Tessaly"));
    // loadPhoto writes IMAGEN to the table directly, not through the picture box, so the linked
    // controls are told to read their fields again. The picture is still unposted at this point.
    links_->refresh();
}

} // namespace basic
