/*
 * Builds and runs the article maintenance window: a card page whose boxes are linked field by
 * field to the article table, and a list page over the same table. Menus, toolbar, pickers and
 * finders act on that one dataset, mostly through run, which hands the action to guarded. Typed
 * text reaches the row through links_, so code that needs the latest typing submits the links
 * first. Cajas and Rotulos keep the boxes and labels by column name, and the calculation, the view
 * switches and the event filter find them there. The dataset's state decides when saving is
 * enabled and how several keys behave.
 */
#include "TWArticulos.h"

#include "BulkPricePanel.h"
#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "data/FieldLinks.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/PictureBox.h"
#include "data/TableDataset.h"
#include "numbers/Rounding.h"
#include "settings/PropsSaver.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {

// The columns that follow the chosen number of decimals. buildList uses the list twice, for the
// field display and for the grid's columns, so a new amount is added here once.
const QString kAmountColumns[] = {"COSTO", "PRUN", "PRUN2", "PRUN3", "COSTO_ANT", "COSTO_IVA", "PRECIO_IVA",
                                  "MARGEN", "MARGEN2", "MARGEN3"};

// An ampersand in the caption marks the label's shortcut letter, which moves the focus to its box.
// With upper set, kindOf answers UpperCase whatever the field is.
struct Box {
    const char* caption;
    const char* field;
    bool upper;
};

// The card's boxes, in the order they are laid out.
const Box kBoxes[] = {
    {"Nº FICHA", "ID", false}, {"CODIGO BARRAS", "CODFAB", true}, {"CODIGO EXTRA", "BARCODE", true},
    {"ARTICULO", "ARTICULO", true}, {"", "ARTZIP", true},
    {"Neto/S. IVA", "COSTO", false}, {"Costo c/IVA", "COSTO_IVA", false}, {"IVA %", "PIVA", false},
    {"Ing.Brutos %", "IMPINT", false}, {"Desc/REC 1", "DESCUENTO2", false}, {"Desc/REC 2", "DESCUENTO3", false},
    {"IMP.INT. FIJO", "IMPINT_FIJO", false}, {"IMP.INT %", "IMPINT_PORC", false},
    {"Margen LISTA 1", "MARGEN", false}, {"Margen LISTA 2", "MARGEN2", false}, {"Margen LISTA 3", "MARGEN3", false},
    {"PRECIO LISTA", "PRECIO_IVA", false}, {"PRECIO VENTA", "PRUN", false}, {"P. LISTA 2", "PRUN2", false},
    {"P. LISTA 3", "PRUN3", false},
    {"CANT. DEPOSITO/INICIAL", "CANT_INI", false}, {"CANT. COMPRADA", "CANTC", false}, {"VENTAS", "CANTV", false},
    {"STK. Minimo", "CANT_MIN", false}, {"CANT. TOTAL EN STOCK", "STOCK", false},
    {"FECHA ACTUALI&ZACION:", "FECHA", false},
    {"Min. Oferta 1", "CANT_MIN_OFERTA", false}, {"% Descuento 1", "DESCUENTO", false},
    {"Min. Oferta 2", "CANT_MIN_OFERTA_2", false}, {"% Descuento 2", "OFERTA2", false},
    {"Min. Oferta 3", "CANT_MIN_OFERTA_3", false}, {"% Descuento 3", "OFERTA3", false},
};

// The list page's columns, in their order, with their captions.
const std::pair<const char*, const char*> kGridColumns[] = {
    {"ID", "ID"}, {"CODFAB", "CODIGO"}, {"BARCODE", "CODIGO EXTRA"}, {"ARTICULO", "ARTICULO"}, {"ARTZIP", "ABREVIADO"},
    {"RUBRO", "RUBRO"}, {"COSTO", "COSTO"}, {"PRUN", "PRECIO Vta."}, {"PIVA", "% IVA"}, {"FECHA", "FECHA"},
    {"STOCK", "STOCK"}, {"MARCA", "MARCA"}, {"GRUPO", "GRUPO"}, {"IMPINT", "I.B"}, {"MARGEN", "MARGEN 1"}};

// "ORDENAR:" items and the order each gives ("ARTICULO" sorts by the short description).
const std::pair<const char*, const char*> kOrders[] = {
    {"ARTICULO", "ARTZIP"}, {"CODIGO DE FABRICANTE ", "CODFAB"}, {"FECHA ACTUALIZACION", "FECHA"},
    {"NOMBRE DE PROVEEDOR", "NOMBREPRO"}, {"RUBRO", "RUBRO"}, {"NUM. DE FICHA", "ID"}};

// How a box's text is read.
data::FieldKind kindOf(const QString& field, bool upper)
{
    // A field that is not listed here, is not FECHA and is not marked upper is read as a Number,
    // so a new text box has to be marked upper or be given a case of its own.
    static const QStringList whole = {"ID", "CODRUB", "CODPROV", "CANT_MIN_OFERTA", "CANT_MIN_OFERTA_2", "CANT_MIN_OFERTA_3"};
    if (upper)
        return data::FieldKind::UpperCase;
    if (field == QLatin1String("FECHA"))
        return data::FieldKind::Date;
    return whole.contains(field) ? data::FieldKind::WholeNumber : data::FieldKind::Number;
}

// Objects without the property give an empty string, which matches none of the column names the
// event filter compares.
QString fieldOf(QObject* o) { return o->property("field").toString(); }

} // namespace

TWArticulos::TWArticulos(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    // The order below matters: the table comes before the data source and card_ that take it,
    // grupos_ before the picker that lists it, and the controls before the settings that are bound
    // to them. The tables are opened last, when the widgets that follow them are in place.
    setObjectName(QStringLiteral("WArticulos"));
    setWindowTitle(QStringLiteral("Mantenimiento de Artículos"));
    IBArticulos = new data::TableDataset(dm.session(), QStringLiteral("IBArticulos"), QStringLiteral("ARTICULOS"), this);
    IBArticulos->setIndexFieldNames(QStringLiteral("ARTICULO"));
    DSArticulos = new data::DataSource(IBArticulos, this);
    card_ = std::make_unique<ArticleCard>(*IBArticulos);
    grupos_ = new data::TableDataset(dm.session(), QStringLiteral("IBgrupos"), QStringLiteral("GRUPOS"), this);
    grupos_->setIndexFieldNames(QStringLiteral("GRUPO"));
    grupos_->setReadOnly(true);
    dm.setWindowTable(Tdm::WindowTable::Articles, IBArticulos);
    buildControls();

    // Has to follow buildControls, because the bindings take the pointers of vistaCHK, Decimales
    // and COSTOIVA. The cover has no check box of its own, so it is bound as a property of the
    // window.
    saver_ = new settings::PropsSaver(this,
        settings::SettingsStore::iniSection(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\base.ini")),
                                            QStringLiteral("Dravik2010")),
        {{vistaCHK, "checked", QStringLiteral("vistaCHK")},
         {this, "coverShown", QStringLiteral("VerCantidades")},
         {Decimales, "value", QStringLiteral("Value")},
         {COSTOIVA, "checked", QStringLiteral("Checked_COSTOIVA")}});
    saver_->load();

    // Creation: the category list, the table, the card page, the suppliers.
    guarded(this, [this] {
        dm_.startIfInactive();
        dm_.IBQrub->open();
        IBArticulos->open();
        Paginas->setCurrentIndex(0);
        dm_.IBprov->open();
        grupos_->open();
        // Asks for the highest article number, so it stands after the opening of the tables.
        updateLed();
    });
}

TWArticulos::~TWArticulos() = default;

void TWArticulos::run(const std::function<void()>& action)
{
    // The result of guarded is dropped here; a caller that has to know whether its action went
    // through must call guarded itself.
    guarded(this, action);
}

QAction* TWArticulos::addCommand(const QString& caption, std::function<void()> action, const QKeySequence& keys)
{
    // The caption, with its ampersand and spaces, is the key under which the command is found
    // later. An empty action gives a disabled command that waits for setCommandAction.
    auto* a = new QAction(caption, this);
    // The object name is the caption without ampersands and outer spaces: "&Actualizar " becomes
    // "Actualizar".
    a->setObjectName(QString(caption).remove(u'&').trimmed());
    if (!keys.isEmpty()) {
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Adding the action to the window itself keeps its shortcut working when no menu or toolbar
    // holds it, as with "Copiar descripcion" and its F2.
    addAction(a);
    if (action)
        connect(a, &QAction::triggered, this, [this, action] { run(action); });
    else
        a->setEnabled(false);
    commands_.insert(caption, a);
    return a;
}

void TWArticulos::setCommandAction(const QString& caption, std::function<void()> action)
{
    QAction* a = commands_.value(caption);
    // A caption that was never added is ignored, without a message.
    if (!a)
        return;
    // Drops the connection made before, so giving a command a second action replaces the first one
    // instead of running both.
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, action] { run(action); });
    a->setEnabled(bool(action));
}

void TWArticulos::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    auto* toolbar = new QToolBar(QStringLiteral("Edición"), this);
    toolbar->setObjectName(QStringLiteral("Edicion"));
    toolbars_ << toolbar;
    layout->addWidget(toolbar);
    layout->addWidget(buildSearchBar());

    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    // Has to exist before buildCard, which links each box as it creates it.
    links_ = new data::FieldLinks(DSArticulos, this);
    // The order of the two tabs is fixed by their use: the commands select the card as page 0 and
    // the list as page 1.
    Paginas->addTab(buildCard(), QStringLiteral("Ficha"));
    Paginas->addTab(buildList(), QStringLiteral("Tabla"));
    layout->addWidget(Paginas, 1);
    // The menus below fetch their entries by caption, so the commands have to be created first.
    buildCommands(toolbar);

    // These captions must match those given to addCommand to the letter, down to the space at the
    // end of "&Actualizar ".
    QMenu* archivo = menu->addMenu(QStringLiteral("&Archivo"));
    for (const char* c : {"&Nuevo Artículo", "&Modificar Artículo", "&Borrar Artículo", "&Cancelar Modificación",
                          "&Guardar Cambios", "Duplicar registro", "&Actualizar ", "Salir"})
        archivo->addAction(command(QString::fromUtf8(c)));
    QMenu* ver = menu->addMenu(QStringLiteral("&Ver"));
    for (const char* c : {"Ficha del artículo", "&Listado de artículos", "&Barra de Herramientas", "&Mostrar Cantidades",
                          "&Ocultar Cantidades", "Primera ficha", "Ficha anterior", "Ficha siguiente", "Ultima ficha",
                          "Ultimo código cargado"})
        ver->addAction(command(QString::fromUtf8(c)));
    QMenu* herramientas = menu->addMenu(QStringLiteral("&Herramientas"));
    for (const char* c : {"Modificar precios en lote", "Compara precios por proveedores", "&Partidas", "Combos",
                          "Carga Rápida", "Filtrar Artículos", "Configuración", "Insertar imagen del producto",
                          "Buscar en marcas", "Copiar la descripción superior (Abreviada)", "Calcular el precio con impuestos",
                          "Recalcular costos"})
        herramientas->addAction(command(QString::fromUtf8(c)));

    // The save button follows the row: enabled while it is edited or inserted, disabled in the
    // other states. The button is created by buildCommands, so this stands after that call.
    connect(IBArticulos, &data::Dataset::stateChanged, this, [this](data::DatasetState s) {
        BtnGuardar->setEnabled(s == data::DatasetState::Edit || s == data::DatasetState::Insert);
    });
}

QWidget* TWArticulos::buildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    EdCodFab = new QLineEdit(bar);
    EdCodFab->setObjectName(QStringLiteral("EdCodFab"));
    EdCodExtra = new data::FinderEdit(bar);
    EdCodExtra->setObjectName(QStringLiteral("EdCodExtra"));
    EdCodExtra->setDataset(IBArticulos, QStringLiteral("BARCODE"));
    EdDescripcion = new data::FinderEdit(bar);
    EdDescripcion->setObjectName(QStringLiteral("EdDescripcion"));
    EdDescripcion->setDataset(IBArticulos, QStringLiteral("ARTICULO"));
    Ordenar = new QComboBox(bar);
    Ordenar->setObjectName(QStringLiteral("Ordenar"));
    // The text is what the user sees; the item's data holds the column to sort by, which setOrder
    // reads back.
    for (const auto& [item, order] : kOrders)
        Ordenar->addItem(QString::fromLatin1(item), QString::fromLatin1(order));
    // Starts with nothing chosen, since the table is first sorted by ARTICULO and none of the
    // items stands for that order.
    Ordenar->setCurrentIndex(-1);
    for (auto [caption, w] : {std::pair{"Cod. FAB:", static_cast<QWidget*>(EdCodFab)}, std::pair{"Cod. Extra:", static_cast<QWidget*>(EdCodExtra)},
                              std::pair{"Descrip. Artículo:", static_cast<QWidget*>(EdDescripcion)}, std::pair{"ORDENAR:", static_cast<QWidget*>(Ordenar)}}) {
        h->addWidget(new QLabel(QString::fromUtf8(caption), bar));
        h->addWidget(w);
        // The filter gives these boxes their keys: Escape goes back to the code finder, and F3 in
        // the code finder starts the quick load.
        w->installEventFilter(this);
    }
    // The code finder locates when it is left, too.
    connect(EdCodFab, &QLineEdit::editingFinished, this, [this] {
        // Return also ends the editing, but with the focus still in the box, and returnPressed
        // below handles that case. Without this test one Return would locate twice and could show
        // the not-found message twice.
        if (!EdCodFab->hasFocus())
            run([this] { locateCode(); });
    });
    // The code finder follows its table's state, as the other finders do.
    auto follow = [this] { EdCodFab->setEnabled(IBArticulos->active()); };
    connect(IBArticulos, &data::Dataset::stateChanged, EdCodFab, follow);
    // Called once by hand, because the signal only tells of later changes and the table is not
    // opened until the controls are built.
    follow();
    connect(EdCodFab, &QLineEdit::returnPressed, this, [this] { run([this] { locateCode(); }); });
    // activated comes only from a choice made by the user, so setting the index in code does not
    // reopen the table.
    connect(Ordenar, &QComboBox::activated, this, [this](int i) { run([this, i] { setOrder(i); }); });
    return bar;
}

QWidget* TWArticulos::buildCard()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Ficha"));
    auto* outer = new QHBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);
    int row = 0;
    int column = 0;
    // Lays out three label and box pairs to a row, on six grid columns. The pair with column 1
    // takes grid columns 2 and 3; after the pair in 4 and 5 the next one starts a new row.
    auto place = [&](QLabel* label, QWidget* w) {
        grid->addWidget(label, row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    };
    for (const Box& b : kBoxes) {
        const QString field = QString::fromLatin1(b.field);
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("DB") + field);
        // The event filter recognises a box by this property, not by its object name.
        edit->setProperty("field", field);
        auto* label = new QLabel(QString::fromUtf8(b.caption), page);
        label->setBuddy(edit);
        Cajas.insert(field, edit);
        Rotulos.insert(field, label);
        // The last argument is the caption without its ampersand, so "FECHA ACTUALI&ZACION:" is
        // passed on as "FECHA ACTUALIZACION:".
        links_->link(edit, field, kindOf(field, b.upper), QString::fromUtf8(b.caption).remove(u'&'));
        edit->installEventFilter(this);
        place(label, edit);
        // Takes in MARGEN, MARGEN2 and MARGEN3; another column whose name starts this way would
        // get the same treatment.
        if (field.startsWith(QLatin1String("MARGEN"))) {
            auto* percent = new QLabel(QStringLiteral("%"), page);
            LabPorcentajes << percent;
            edit->setToolTip(QStringLiteral("Indique 1. mas el % por ejemplo el 30% seria 1.3"));
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] { rewriteMargin(edit); });
        }
        // Leaving either code box, or pressing Return in it, runs the duplicate check while a row
        // is being inserted.
        if (field == QLatin1String("CODFAB") || field == QLatin1String("BARCODE"))
            connect(edit, &QLineEdit::editingFinished, this, [this] { run([this] { checkCode(); }); });
    }
    // Cajas holds widgets of several kinds, hence the cast. It is used unchecked here and below,
    // so the fields named must stay in kBoxes as line edits.
    qobject_cast<QLineEdit*>(Cajas.value(QStringLiteral("ID")))->setToolTip(QStringLiteral("Código interno ingrese 0."));
    qobject_cast<QLineEdit*>(Cajas.value(QStringLiteral("ARTZIP")))->setMaxLength(18);
    // Neither is typed by the user: the cost with VAT is computed, and calculatePrice writes its
    // box directly.
    for (const char* ro : {"COSTO_IVA", "STOCK"})
        qobject_cast<QLineEdit*>(Cajas.value(QString::fromLatin1(ro)))->setReadOnly(true);
    // The references behind the supplier and category names. pickerChosen sets them, so here they
    // are only shown; they carry no field property and no event filter, and the key rules of the
    // card do not touch them.
    for (const char* ro : {"CODPROV", "CODRUB"}) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("DB") + QString::fromLatin1(ro));
        edit->setReadOnly(true);
        Cajas.insert(QString::fromLatin1(ro), edit);
        links_->link(edit, QString::fromLatin1(ro), data::FieldKind::WholeNumber);
        auto* label = new QLabel(QString::fromLatin1(ro), page);
        Rotulos.insert(QString::fromLatin1(ro), label);
        place(label, edit);
    }
    LabStkMinimo = Rotulos.value(QStringLiteral("CANT_MIN"));

    // The first name is the article's column, the last one the column of the list that fills the
    // picker. They differ for the supplier, whose NOMBRE goes into NOMBREPRO.
    CbRubro = addPicker(QStringLiteral("RUBRO"), dm_.IBQrub, QStringLiteral("RUBRO"));
    CbSubrubro = addPicker(QStringLiteral("SUBRUBRO"), dm_.IBTSUBR1, QStringLiteral("SUBRUBRO"));
    CbMarca = addPicker(QStringLiteral("MARCA"), dm_.Tmarcas, QStringLiteral("MARCA"));
    CbGrupo = addPicker(QStringLiteral("GRUPO"), grupos_, QStringLiteral("GRUPO"));
    CbProveedor = addPicker(QStringLiteral("NOMBREPRO"), dm_.IBprov, QStringLiteral("NOMBRE"));
    const std::pair<QComboBox*, const char*> captions[] = {{CbRubro, "RUBRO"}, {CbSubrubro, "SUB-RUBRO"}, {CbMarca, "MARCA"},
                                                           {CbGrupo, "AGRUPACION"}, {CbProveedor, "NOMBRE PROVEEDOR PRINCIPAL"}};
    for (const auto& [picker, caption] : captions) {
        auto* label = new QLabel(QString::fromLatin1(caption), page);
        // Registered under the picker's column, so that the summary view can hide the label
        // together with its picker.
        Rotulos.insert(fieldOf(picker), label);
        place(label, picker);
    }
    for (auto [field, caption] : {std::pair{"ESCOMBO", "Es Combo"}, std::pair{"PESABLE", "ES PESABLE?"},
                                  std::pair{"IMPRIME_ETIQUETA", "Imprimir Etiqueta"}, std::pair{"OFERTA", "Es Oferta"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(caption), page);
        box->setObjectName(QStringLiteral("DB") + QString::fromLatin1(field));
        Cajas.insert(QString::fromLatin1(field), box);
        links_->link(box, QString::fromLatin1(field));
        // The row is advanced before each box, so the first one does not land on a row of pairs
        // that is only partly filled.
        grid->addWidget(box, ++row, 0, 1, 2);
    }

    // The cover over the quantities.
    PanelCantidades = new QLabel(QStringLiteral("Cantidades ocultas"), page);
    PanelCantidades->setObjectName(QStringLiteral("PanelCantidades"));
    // Six columns wide, the width of three label and box pairs.
    grid->addWidget(PanelCantidades, ++row, 0, 1, 6);

    auto* side = new QVBoxLayout;
    outer->addLayout(side);
    side->addWidget(new QLabel(QStringLiteral("ULTIMA FICHA INGRESADA"), page));
    Led = new QLCDNumber(8, page);
    Led->setObjectName(QStringLiteral("Led"));
    // A QLCDNumber has no click signal, so the event filter catches the mouse release to show the
    // article behind the number.
    Led->installEventFilter(this);
    side->addWidget(Led);
    vistaCHK = new QCheckBox(QStringLiteral("Vista Resumida"), page);
    vistaCHK->setObjectName(QStringLiteral("vistaCHK"));
    // The box means summary while the method asks whether the full view is wanted, hence the
    // negation.
    connect(vistaCHK, &QCheckBox::toggled, this, [this](bool on) { applySummaryView(!on); });
    side->addWidget(vistaCHK);
    COSTOIVA = new QCheckBox(QStringLiteral("Los costos incluyen IVA"), page);
    COSTOIVA->setObjectName(QStringLiteral("COSTOIVA"));
    side->addWidget(COSTOIVA);
    side->addWidget(new QLabel(QStringLiteral("Cantidad de digitos decimales"), page));
    Decimales = new QSpinBox(page);
    Decimales->setObjectName(QStringLiteral("Decimales"));
    Decimales->setRange(0, 5);
    Decimales->setValue(2);
    // Connected after the initial value is set on purpose: applyDecimals repaints DBGrid1, which
    // buildList creates only after this page. The starting value is applied later, by showEvent.
    connect(Decimales, &QSpinBox::valueChanged, this, [this] { applyDecimals(); });
    side->addWidget(Decimales);
    DBImage1 = new data::PictureBox(page);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setMinimumSize(160, 120);
    links_->link(DBImage1, QStringLiteral("IMAGEN"));
    side->addWidget(DBImage1);

    PanelFoto = new QGroupBox(QStringLiteral("BUSCAR IMAGEN"), page);
    PanelFoto->setObjectName(QStringLiteral("PanelFoto"));
    auto* foto = new QVBoxLayout(PanelFoto);
    auto* texto = new QLabel(QStringLiteral("Para borrar la imagen actual, presione \"Modificar\" luego, selecciónela y pulse CTRL+X"), PanelFoto);
    texto->setWordWrap(true);
    foto->addWidget(texto);
    auto* fotos = new QPushButton(QStringLiteral("Fotos..."), PanelFoto);
    fotos->setObjectName(QStringLiteral("BtnFotos"));
    auto* cerrar = new QPushButton(QStringLiteral("X"), PanelFoto);
    auto* ok = new QPushButton(QStringLiteral("OK"), PanelFoto);
    for (QPushButton* b : {fotos, cerrar, ok})
        foto->addWidget(b);
    // Only this button changes the row. The other two just hide the panel, so OK confirms nothing
    // and X takes nothing back.
    connect(fotos, &QPushButton::clicked, this, [this] { run([this] { loadPicture(); }); });
    connect(cerrar, &QPushButton::clicked, PanelFoto, &QWidget::hide);
    connect(ok, &QPushButton::clicked, PanelFoto, &QWidget::hide);
    PanelFoto->hide();
    side->addWidget(PanelFoto);
    side->addStretch(1);
    return page;
}

QComboBox* TWArticulos::addPicker(const QString& field, data::Dataset* list, const QString& listField)
{
    // Makes an editable box linked to the article's column and filled from another table. Being
    // editable, it also accepts and shows a text that is not in the list.
    auto* picker = new QComboBox(this);
    picker->setObjectName(QStringLiteral("Cb") + field);
    picker->setEditable(true);
    picker->setProperty("field", field);
    picker->installEventFilter(this);
    Cajas.insert(field, picker);
    links_->link(picker, field);
    pickers_.emplace_back(picker, field);
    auto reload = [picker, list, listField] {
        // The text is kept over the refill, whether it was chosen or typed, so a list that is read
        // again does not empty the box.
        const QString keep = picker->currentText();
        // Clearing and filling would otherwise send change signals, which could pass for input by
        // the user. The block ends with the lambda.
        const QSignalBlocker block(picker);
        picker->clear();
        // A closed list leaves the picker without items but with its text. For an open one each
        // item also carries its row's ID, from which pickerChosen takes the supplier's reference.
        if (list->active())
            for (int r = 0; r < list->recordCount(); ++r)
                picker->addItem(list->valueAt(r, listField).toString(), list->valueAt(r, QStringLiteral("ID")));
        // In an editable box this sets the text even when no item matches it.
        picker->setCurrentText(keep);
    };
    // With the picker as context, the connection ends when the picker is destroyed. The call after
    // it fills the picker from a list that is already open.
    connect(list, &data::Dataset::reset, picker, reload);
    reload();
    connect(picker, &QComboBox::activated, this, [this, picker, field] { run([this, picker, field] { pickerChosen(picker, field); }); });
    return picker;
}

void TWArticulos::pickerChosen(QComboBox* picker, const QString& field)
{
    // The row is put into edit first, so a choice made while browsing starts a modification. The
    // name is then written straight to the row, without waiting for the links to submit.
    IBArticulos->edit();
    IBArticulos->setValue(field, picker->currentText());
    // The item's data is the ID of the chosen supplier, so name and reference change together.
    if (field == QLatin1String("NOMBREPRO"))
        IBArticulos->setValue(QStringLiteral("CODPROV"), picker->currentData());
    // Only the category picker sets the category reference.
    if (field == QLatin1String("RUBRO"))
        IBArticulos->setValue(QStringLiteral("CODRUB"), ArticleCard::categoryId(*dm_.IBQrub, picker->currentText()));
}

QWidget* TWArticulos::buildList()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Tabla"));
    auto* v = new QVBoxLayout(page);
    // Lives on the list page and works on the same table. It stays hidden until one of the two
    // bulk-price commands shows it.
    PanelPrecios = new BulkPricePanel(*IBArticulos, page);
    PanelPrecios->hide();
    v->addWidget(PanelPrecios);
    DBGrid1 = new data::DataGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DSArticulos);
    // Amounts with at most the chosen decimals ("0.#" to "0.####").
    auto amount = [this](const QVariant& v) {
        // An empty amount shows as blank, not as 0. The number of decimals is read through this at
        // each call, so a change needs no new columns, only a repaint.
        return v.isNull() ? QString() : numbers::formatMaxDecimals(v.toDouble(), amountDecimals_);
    };
    // Registers the format with the data source, while the columns below hand the same function to
    // the grid.
    for (const QString& f : kAmountColumns)
        DSArticulos->setFieldDisplay(f, {{}, data::FieldKind::Number, amount, true});
    std::vector<data::GridColumn> columns;
    for (const auto& [field, caption] : kGridColumns) {
        const QString f = QString::fromLatin1(field);
        const bool isAmount = std::find(std::begin(kAmountColumns), std::end(kAmountColumns), f) != std::end(kAmountColumns);
        // Amounts get the kind Number and the shared formatter; the other columns get their kind
        // from kindOf and no formatter.
        columns.push_back({f, QString::fromUtf8(caption), isAmount ? data::FieldKind::Number : kindOf(f, false), {},
                           isAmount ? std::function<QString(const QVariant&)>(amount) : nullptr, f != QLatin1String("STOCK")});
    }
    DBGrid1->setColumns(std::move(columns));
    v->addWidget(DBGrid1, 1);
    auto* bottom = new QHBoxLayout;
    Navegador = new data::Navigator(page);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setDataSource(DSArticulos);
    // In the order of the Navigator's buttons. The loop runs to Count, so there must be at least
    // one text for each button: adding a button means adding a text here, or the loop reads past
    // the end.
    const char* hints[] = {"Primer regístro", "Regístro anterior", "Siguiente regístro", "Ultimo regístro", "Nuevo",
                           "Eliminar actual", "Modificar", "Aceptar cambios", "Cancelar cambios", "Refrescar"};
    for (int i = 0; i < data::Navigator::Count; ++i)
        Navegador->button(data::Navigator::Button(i))->setToolTip(QString::fromUtf8(hints[i]));
    bottom->addWidget(Navegador);
    BtnGuardarLista = new QPushButton(QStringLiteral("GUARDAR"), page);
    BtnGuardarLista->setObjectName(QStringLiteral("BtnGuardarLista"));
    BtnDeshacer = new QPushButton(QStringLiteral("DESHACER"), page);
    BtnDeshacer->setObjectName(QStringLiteral("BtnDeshacer"));
    bottom->addWidget(BtnGuardarLista);
    bottom->addWidget(BtnDeshacer);
    bottom->addStretch(1);
    v->addLayout(bottom);
    // Only commits: the submit and the code check that the card's save button makes are not part
    // of it.
    connect(BtnGuardarLista, &QPushButton::clicked, this, [this] { run([this] { dm_.commitRetaining(); }); });
    connect(BtnDeshacer, &QPushButton::clicked, this, [this] { run([this] { undo(); }); });
    return page;
}

void TWArticulos::buildCommands(QToolBar* toolbar)
{
    // The page number is captured by value, because the commands run long after this function has
    // returned.
    auto page = [this](int i) { return [this, i] { Paginas->setCurrentIndex(i); }; };
    auto* table = IBArticulos;
    BtnGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    // Starts disabled, as nothing is being edited yet; from then on the state signal connected in
    // buildControls sets it.
    BtnGuardar->setEnabled(false);
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { run([this] { save(); }); });
    toolbar->addWidget(BtnGuardar);

    // this-> is needed inside the lambda, because the local variable of the same name hides the
    // method.
    const QAction* newArticle = addCommand(QStringLiteral("&Nuevo"), [this] { this->newArticle(); });
    addCommand(QStringLiteral("&Nuevo Artículo"), [this] { this->newArticle(); });
    // The toolbar's command also takes the user to the code box, while the menu's one below only
    // puts the row into edit.
    addCommand(QStringLiteral("&Modificar"), [this, table] {
        table->edit();
        Cajas.value(QStringLiteral("CODFAB"))->setFocus();
    });
    addCommand(QStringLiteral("&Modificar Artículo"), [table] { table->edit(); });
    addCommand(QStringLiteral("&Borrar"), [this, table] {
        if (ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?")))
            table->remove();
    });
    addCommand(QStringLiteral("&Borrar Artículo"), [table] { table->remove(); });
    addCommand(QStringLiteral("&Cancelar"), [table] { table->cancel(); });
    addCommand(QStringLiteral("&Cancelar Modificación"), [table] { table->cancel(); });
    addCommand(QStringLiteral("&Guardar Cambios"), [table] { table->post(); });
    addCommand(QStringLiteral("Duplicar registro"), [this] { duplicate(); });
    addCommand(QStringLiteral("&Ficha"), page(0));
    addCommand(QStringLiteral("Ficha del artículo"), page(0));
    addCommand(QStringLiteral("&Lista"), page(1));
    addCommand(QStringLiteral("&Listado de artículos"), page(1));
    auto bulk = [this] {
        // The panel sits on the list page, so the page is brought up before the panel is shown.
        Paginas->setCurrentIndex(1);
        PanelPrecios->show();
    };
    addCommand(QStringLiteral("Cambio de precios"), bulk);
    addCommand(QStringLiteral("Modificar precios en lote"), bulk);
    // Windows of their own, enabled as they are built (setCommandAction).
    for (const char* other : {"&Partidas", "Combos", "Carga Rápida", "Comparar Precios", "Compara precios por proveedores",
                              "Filtrar Artículos", "Configuración", "Buscar en marcas"})
        addCommand(QString::fromUtf8(other), {});
    addCommand(QStringLiteral("Foto"), [this] { PanelFoto->show(); });
    addCommand(QStringLiteral("Insertar imagen del producto"), [this] {
        // The picture panel belongs to the card, so from the list page it would stay out of sight
        // without this switch.
        Paginas->setCurrentIndex(0);
        PanelFoto->show();
    });
    addCommand(QStringLiteral("&Barra de Herramientas"), [this] {
        for (QToolBar* t : toolbars_)
            t->show();
    });
    addCommand(QStringLiteral("&Mostrar Cantidades"), [this] { setCoverShown(false); });
    addCommand(QStringLiteral("&Ocultar Cantidades"), [this] { setCoverShown(true); });
    addCommand(QStringLiteral("Primera ficha"), [table] { table->first(); }, QKeySequence(QStringLiteral("Ctrl+P")));
    addCommand(QStringLiteral("Ficha anterior"), [table] { table->prior(); }, QKeySequence(QStringLiteral("Ctrl+A")));
    addCommand(QStringLiteral("Ficha siguiente"), [table] { table->next(); }, QKeySequence(QStringLiteral("Ctrl+S")));
    addCommand(QStringLiteral("Ultima ficha"), [table] { table->last(); }, QKeySequence(QStringLiteral("Ctrl+U")));
    addCommand(QStringLiteral("Copiar la descripción superior (Abreviada)"), [this] { copyDescription(); });
    addCommand(QStringLiteral("Copiar descripcion"), [this] { copyDescription(); }, QKeySequence(Qt::Key_F2));
    addCommand(QStringLiteral("&Actualizar "), [this] { refreshAll(); });
    addCommand(QStringLiteral("Ultimo código cargado"), [this] { showLastCode(); });
    addCommand(QStringLiteral("CERRAR"), [this] { close(); });
    addCommand(QStringLiteral("Salir"), [this] { close(); });
    addCommand(QStringLiteral("Calcular el precio con impuestos"), [this] { calculatePrice(); });
    addCommand(QStringLiteral("Recalcular costos"), [this] { recalculateCosts(); });
    Q_UNUSED(newArticle);
    // Run last, when the commands named here exist. Those without an action yet appear greyed out,
    // and setCommandAction enables them in place because it keeps the same action object.
    for (const char* c : {"&Nuevo", "&Modificar", "&Borrar", "&Cancelar", "Duplicar registro", "&Ficha", "&Lista",
                          "Cambio de precios", "Comparar Precios", "&Partidas", "Combos", "Carga Rápida", "Filtrar Artículos",
                          "Configuración", "Foto", "&Actualizar ", "Calcular el precio con impuestos", "Recalcular costos", "CERRAR"})
        toolbar->addAction(command(QString::fromUtf8(c)));
}

// --- behaviours ---------------------------------------------------------------------------------------

void TWArticulos::calculatePrice()
{
    // Takes the text as it stands in the box, submitted or not. A column without a line edit gives
    // an empty text.
    auto text = [this](const char* field) {
        auto* edit = qobject_cast<QLineEdit*>(Cajas.value(QString::fromLatin1(field)));
        return edit ? edit->text() : QString();
    };
    // Filled by position, so the order must be that of the members of PriceTexts; two columns
    // swapped here would still compile and give wrong prices.
    PriceTexts t{text("COSTO"), text("PIVA"), text("IMPINT"), text("IMPINT_FIJO"), text("IMPINT_PORC"),
                 text("DESCUENTO2"), text("DESCUENTO3"), text("MARGEN"), text("MARGEN2"), text("MARGEN3")};
    QString bad;
    const std::optional<PriceInputs> in = PriceModel::read(t, COSTOIVA->isChecked(), &bad);
    // An unreadable margin stops the calculation before edit is called, so the row is left as it
    // was.
    if (!in) {
        // read gives only the box's name, so the typed text is looked up again by that name. The
        // names compared must stay equal to those in PriceModel::read.
        const QString shown = bad == QLatin1String("Margen LISTA 1") ? t.margin1 : bad == QLatin1String("Margen LISTA 2") ? t.margin2 : t.margin3;
        ui::DialogService::instance().error(this, PriceModel::notANumber(bad, shown));
        return;
    }
    // Edit comes before submit, so that the typed texts find a row that accepts them.
    IBArticulos->edit();
    links_->submit();
    // The cost and VAT as the row now holds them: what was just typed counts.
    PriceInputs inputs = *in;
    // Only the cost and the VAT are taken again from the row; the taxes, the adjustments and the
    // margins stay as read from the boxes.
    inputs.cost = IBArticulos->asDouble(QStringLiteral("COSTO"));
    inputs.vat = IBArticulos->asDouble(QStringLiteral("PIVA"));
    const PriceResult r = card_->calculatePrice(inputs);
    // Shown as the card's copy of the row: the stored one is the database's, from the same cost and VAT.
    qobject_cast<QLineEdit*>(Cajas.value(QStringLiteral("COSTO_IVA")))->setText(data::shownText(r.costWithVat, data::FieldKind::Number));
}

void TWArticulos::recalculateCosts()
{
    // The cost with VAT is the database's (computed from COSTO and PIVA): reading it again is all
    // there is to recalculate.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // guarded is called directly so that the cursor is put back right after it. Qt stacks override
    // cursors, and each one set needs its own restore, which therefore stands outside the guarded
    // action.
    const bool ok = guarded(this, [this] {
        dm_.startIfInactive();
        IBArticulos->checkBrowseMode();
        IBArticulos->refresh();
        dm_.commitRetaining();
    });
    QApplication::restoreOverrideCursor();
    Q_UNUSED(ok);
}

void TWArticulos::save()
{
    // Disabled at once, so a second click cannot start another save while this one runs.
    BtnGuardar->setEnabled(false);
    // Brings over text still waiting in a box; without it the last value typed could be missing
    // from the saved row.
    links_->submit();
    // A false result stands for a code that is already taken. The button is then enabled again and
    // the focus goes to the code box, so the user can correct it and retry. Nothing is committed
    // in that case.
    if (!card_->save(ui::Clock::instance().today(), ui::Clock::instance().time())) {
        BtnGuardar->setEnabled(true);
        ui::DialogService::instance().warning(this, QStringLiteral("El codigo de fabricante ingresado ya existe!"));
        Cajas.value(QStringLiteral("CODFAB"))->setFocus();
        return;
    }
    // The commit comes before the tables are opened and the number is read, so the display shows
    // the state after the save.
    dm_.commitRetaining();
    dm_.AbrirTablas();
    IBArticulos->open();
    updateLed();
}

void TWArticulos::duplicate()
{
    // Submitted first, so the copy is taken from what the boxes show and not from an older state
    // of the row.
    links_->submit();
    for (const QString& c : ArticleCard::copiedColumns()) {
        auto* edit = qobject_cast<QLineEdit*>(Cajas.value(c));
        // The three text columns may hold anything; the other copied columns are expected to hold
        // numbers.
        const bool numeric = c != QLatin1String("ARTICULO") && c != QLatin1String("ARTZIP") && c != QLatin1String("CODFAB");
        // An empty box passes, and so does a column that has no line edit on the card.
        if (edit && numeric && !edit->text().trimmed().isEmpty() && !numbers::parseNumber(edit->text())) {
            ui::DialogService::instance().warning(this, QStringLiteral("Verifique que todos los campos contengan valores válidos!!!"));
            break;
        }
    }
    card_->duplicate();
    updateLed(true);
}

void TWArticulos::newArticle()
{
    // Closed and opened again so that the category list is read anew for the new article.
    dm_.IBQrub->close();
    dm_.IBQrub->open();
    // Must come before the focus goes to ID: while no row is being edited or inserted, the event
    // filter sends the focus from that box to the code finder.
    IBArticulos->append();
    Paginas->setCurrentIndex(0);
    Cajas.value(QStringLiteral("ID"))->setFocus();
    updateLed(true);
}

void TWArticulos::refreshAll()
{
    EdCodFab->setEnabled(false);
    // Ends the current transaction, and a new one is started after it, so that the tables are read
    // from a fresh point.
    dm_.session().commit();
    dm_.startIfInactive();
    openLists();
    // The brands are not among the tables openLists opens, so they are opened here.
    dm_.Tmarcas->open();
    dm_.AbrirTablas();
    EdCodFab->setEnabled(true);
    updateLed();
}

void TWArticulos::openLists()
{
    // Shared by the refresh and by each activation of the window, so whatever is added here also
    // runs every time the user comes back to it.
    dm_.startIfInactive();
    IBArticulos->open();
    dm_.IBprov->open();
    dm_.IBQrub->open();
    grupos_->open();
}

void TWArticulos::undo()
{
    dm_.session().rollbackRetaining();
}

void TWArticulos::copyDescription()
{
    const data::DatasetState s = IBArticulos->state();
    // The copy does not put the row into edit by itself: while browsing, the user gets a message
    // and nothing is written.
    if (s != data::DatasetState::Edit && s != data::DatasetState::Insert) {
        ui::DialogService::instance().info(this, QStringLiteral("La opción de \"Guardar\" no se encuentra activada!\rLos cambios no serán confirmados."));
        return;
    }
    // Read from the box, so a description not yet submitted counts. Of one with 25 characters the
    // first 17 are kept; a shorter one is copied whole.
    const QString text = qobject_cast<QLineEdit*>(Cajas.value(QStringLiteral("ARTICULO")))->text().left(17);
    IBArticulos->setValue(QStringLiteral("ARTZIP"), text);
}

void TWArticulos::showLastCode()
{
    ui::DialogService::instance().info(this, QStringLiteral("El último código de artículo registrado es: ") + card_->lastCode());
}

void TWArticulos::showLedArticle()
{
    // The number on the display is itself the key for the lookup, so this depends on what
    // updateLed showed last.
    const auto [code, name] = card_->article(qint64(Led->intValue()));
    ui::DialogService::instance().info(this, QStringLiteral("El ultimo producto ingresado es: ") + name + u' ' + code);
}

void TWArticulos::loadPicture()
{
    const QString file = ui::DialogService::instance().openFileName(this, QStringLiteral("Fotos"), {},
        QStringLiteral("Imágenes (*.jpg *.jpeg *.bmp *.png *.gif);;Todos (*)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        ui::DialogService::instance().error(this, QStringLiteral("No se pudo leer el archivo %1.").arg(file));
        return;
    }
    // Reached only once the file is open, so a file that cannot be read does not put the row into
    // edit. The bytes go in as they are, with no conversion here, and are kept only when the row
    // is saved.
    IBArticulos->edit();
    IBArticulos->setValue(QStringLiteral("IMAGEN"), f.readAll());
}

void TWArticulos::setOrder(int index)
{
    // Keeps out -1, the index of a box without a choice.
    if (index < 0 || index >= Ordenar->count())
        return;
    dm_.startIfInactive();
    // The order is changed while the table is closed, and the opening after it reads the rows in
    // the new order.
    IBArticulos->close();
    IBArticulos->setIndexFieldNames(Ordenar->itemData(index).toString());
    IBArticulos->open();
}

void TWArticulos::applyDecimals()
{
    const QString pattern = numbers::decimalsPattern(Decimales->value());
    // Without a pattern for the value, the decimals used until now stay in force.
    if (pattern.isEmpty())
        return;
    amountDecimals_ = numbers::patternDecimals(pattern);
    // Repainting is enough, since the formatter looks up amountDecimals_ for each amount it draws.
    DBGrid1->viewport()->update();
}

void TWArticulos::applySummaryView(bool full)
{
    // Collects the boxes, pickers and labels first and then sets them all in one pass. Here full
    // means everything is shown, the opposite of the check box.
    QList<QWidget*> widgets;
    for (const char* f : {"ARTZIP", "PRUN2", "PRUN3", "IMPINT", "RUBRO", "SUBRUBRO", "MARCA", "GRUPO", "MARGEN",
                          "MARGEN2", "MARGEN3", "DESCUENTO2", "DESCUENTO3", "IMPINT_FIJO", "IMPINT_PORC"}) {
        widgets << Cajas.value(QString::fromLatin1(f));
        if (QLabel* l = Rotulos.value(QString::fromLatin1(f)))
            widgets << l;
    }
    for (QLabel* l : LabPorcentajes)
        widgets << l;
    // These two join the list only for the full view, so this method can show them but does not
    // hide them.
    if (full)
        for (const char* f : {"CANT_MIN_OFERTA", "DESCUENTO"})
            widgets << Cajas.value(QString::fromLatin1(f)) << Rotulos.value(QString::fromLatin1(f));
    for (QWidget* w : widgets)
        if (w)
            w->setVisible(full);
}

void TWArticulos::updateLed(bool inserting)
{
    const qint64 highest = card_->highestId();
    // During an insert the display shows the number after the highest: with 120 as the highest ID
    // it shows 121. It is a forecast taken from the table, not a reserved number.
    Led->display(int(inserting ? highest + 1 : highest));
}

bool TWArticulos::coverShown() const
{
    // isHidden tells whether the cover itself was hidden. isVisible would also be false while the
    // window or the card page is not on screen, and the stored setting would then be wrong.
    return !PanelCantidades->isHidden();
}

void TWArticulos::setCoverShown(bool shown)
{
    PanelCantidades->setHidden(!shown);
    // The cover takes the place of these four boxes; their labels stay, and so does the minimum
    // stock.
    for (const char* f : {"CANT_INI", "CANTC", "CANTV", "STOCK"})
        Cajas.value(QString::fromLatin1(f))->setHidden(shown);
}

void TWArticulos::locateCode()
{
    const QString code = EdCodFab->text();
    // Lets the user leave the empty finder without a message.
    if (code.isEmpty())
        return;
    // Upper and lower case count as equal, so "ab12" finds "AB12". When nothing is found, only the
    // message appears.
    if (!IBArticulos->locate(QStringLiteral("CODFAB"), code, int(data::LocateOption::CaseInsensitive)))
        ui::DialogService::instance().info(this, QStringLiteral("No se encontró el código ingresado"));
}

void TWArticulos::focusFinder()
{
    EdCodFab->setFocus();
}

void TWArticulos::checkCode()
{
    // A row being edited is not checked here; for it the warning can only come when it is saved.
    if (IBArticulos->state() != data::DatasetState::Insert)
        return;
    // The manufacturer's code is what is checked, even when the extra code box is the one that was
    // left.
    const QString code = qobject_cast<QLineEdit*>(Cajas.value(QStringLiteral("CODFAB")))->text();
    if (card_->codeTaken(code)) {
        ui::DialogService::instance().warning(this, QStringLiteral("El codigo de fabricante ingresado ya existe!"));
        Cajas.value(QStringLiteral("CODFAB"))->setFocus();
    }
}

void TWArticulos::rewriteMargin(QLineEdit* box)
{
    const data::DatasetState s = IBArticulos->state();
    // While browsing, merely passing through the box must not change its text.
    if (s != data::DatasetState::Edit && s != data::DatasetState::Insert)
        return;
    // A text that is no number stays as typed, so calculatePrice can still show it in its message.
    if (const std::optional<double> v = numbers::parseNumber(box->text()))
        box->setText(numbers::marginText(*v));
}

void TWArticulos::showCard()
{
    // Also serves a window that is already open: raise brings it in front of the others and
    // activateWindow gives it the keyboard, without which the focus set below would not take
    // effect yet.
    show();
    raise();
    activateWindow();
    Paginas->setCurrentIndex(0);
    focusFinder();
}

// --- window events ------------------------------------------------------------------------------------

void TWArticulos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Applies the value the spin box was given before its signal was connected.
    applyDecimals();
    focusFinder();
}

void TWArticulos::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The same event comes when the window loses activation; only gaining it is of interest.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Sets these four columns again from the check box; the remaining ones of the summary view are
    // left to applySummaryView.
    const bool full = !vistaCHK->isChecked();
    for (const char* f : {"ARTZIP", "PRUN2", "PRUN3", "IMPINT"}) {
        Cajas.value(QString::fromLatin1(f))->setVisible(full);
        if (QLabel* l = Rotulos.value(QString::fromLatin1(f)))
            l->setVisible(full);
    }
    run([this] {
        openLists();
        // The user may come back in the middle of an insert, and the display then has to keep
        // showing the next number.
        updateLed(IBArticulos->state() == data::DatasetState::Insert);
    });
}

void TWArticulos::closeEvent(QCloseEvent* event)
{
    // Changes not yet posted are dropped without a question, so the table is not left in edit
    // behind a closed window.
    IBArticulos->cancel();
    QWidget::closeEvent(event);
}

bool TWArticulos::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the event; returning false lets the widget handle it as usual. The
    // tests run from the special widgets to the card's boxes, and their order decides which rule
    // applies.
    const QString field = fieldOf(watched);
    const data::DatasetState s = IBArticulos->state();
    const bool editing = s == data::DatasetState::Edit || s == data::DatasetState::Insert;
    if (event->type() == QEvent::MouseButtonRelease && watched == Led) {
        run([this] { showLedArticle(); });
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Queued, so that the focus moves only after Qt has finished the change now in progress.
        // The number box can be entered only while a row is being edited or inserted.
        if (field == QLatin1String("ID") && !editing)
            QMetaObject::invokeMethod(this, [this] { focusFinder(); }, Qt::QueuedConnection);
        // The stock cannot be typed, so the focus passes on to the date.
        if (field == QLatin1String("STOCK"))
            QMetaObject::invokeMethod(this, [this] { Cajas.value(QStringLiteral("FECHA"))->setFocus(); }, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == EdCodFab && key == Qt::Key_F3) {
        // The command stays disabled until it is given an action, and until then F3 does nothing;
        // the key is swallowed in both cases.
        if (QAction* quick = command(QStringLiteral("Carga Rápida")); quick->isEnabled())
            quick->trigger();
        return true;
    }
    // Apart from Escape these keep their own keys, and the return below keeps the card's rules
    // away from them.
    if (watched == EdCodExtra || watched == EdDescripcion || watched == Ordenar) {
        if (key == Qt::Key_Escape) {
            focusFinder();
            return true;
        }
        return false;
    }
    // While browsing, any key in the date box leads back to the code finder and is not typed into
    // the date.
    if (field == QLatin1String("FECHA") && !editing) {
        focusFinder();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape leaves the first group of boxes in both views and the second group only in the
        // summary view. In the other boxes the key keeps its usual meaning.
        static const QStringList always = {"ID", "CODFAB", "BARCODE", "ARTICULO", "CANTC", "CANTV", "CANT_MIN", "STOCK", "NOMBREPRO"};
        static const QStringList summaryOnly = {"COSTO", "COSTO_IVA", "PIVA", "IMPINT", "IMPINT_FIJO", "IMPINT_PORC",
                                                "PRECIO_IVA", "PRUN", "PRUN2", "PRUN3", "CANT_INI"};
        if (always.contains(field) || (vistaCHK->isChecked() && summaryOnly.contains(field))) {
            // Only the two code boxes also cancel the change in progress; leaving from another box
            // keeps the row in edit.
            if (field == QLatin1String("CODFAB") || field == QLatin1String("BARCODE"))
                IBArticulos->cancel();
            focusFinder();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return carries the user through the card: from each of these pickers to the supplier,
        // and from there to the cost.
        if (field == QLatin1String("RUBRO") || field == QLatin1String("SUBRUBRO") || field == QLatin1String("GRUPO")
            || field == QLatin1String("MARCA")) {
            CbProveedor->setFocus();
            return true;
        }
        if (field == QLatin1String("NOMBREPRO")) {
            Cajas.value(QStringLiteral("COSTO"))->setFocus();
            return true;
        }
        if (field == QLatin1String("STOCK")) {
            Cajas.value(QStringLiteral("FECHA"))->setFocus();
            return true;
        }
        // Return in the description fills the short one. The submit comes first, so the long text
        // is in the row before ARTZIP is written.
        if (field == QLatin1String("ARTICULO") && editing) {
            links_->submit();
            copyDescription();
            return true;
        }
    }
    // Return in the remaining boxes goes on to the box itself, so their editingFinished handlers
    // still run.
    return false;
}

} // namespace backoffice
