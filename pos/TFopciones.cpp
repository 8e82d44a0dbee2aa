/*
 * Holds the till's options as live controls and runs the actions that hang on them: printer model,
 * price list, photo view, scale port and the cash closings. The constructor builds the controls,
 * loads their kept values and binds them to a TillOptions object, from which printerSwitches()
 * later reads. Handlers for the sale screen go through saleScreen_ and check it first, since it
 * may be null. Each showing passes through FormShow(), which brings the printer flags and buttons
 * into line with the choices, and each close through FormClose(), which applies the scale setting.
 */
#include "TFopciones.h"

#include "OptionSettings.h"
#include "PriceList.h"
#include "RadioGroup.h"
#include "ScalePortSettings.h"
#include "options/TillOptions.h"
#include "TForm1.h"
#include "Till.h"

#include "Till.h"

#include "cashfund/TFondoCaja.h"
#include "cashfund/TFretiros_pagos.h"
#include "closing/Closings.h"
#include "discounts/AdminCardEntry.h"
#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "printers/OstrakLines.h"
#include "printers/PrinterKind.h"
#include "settings/PropsSaver.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"
#include "ui/ShowWindow.h"
#include "ui/DialogService.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace pos {

namespace {

QCheckBox* check(const QString& caption, bool on, QWidget* parent, const QString& hint = QString())
{
    auto* c = new QCheckBox(caption, parent);
    c->setChecked(on);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    return c;
}

QLineEdit* edit(const QString& text, QWidget* parent, const QString& hint = QString())
{
    auto* e = new QLineEdit(text, parent);
    if (!hint.isEmpty())
        e->setToolTip(hint);
    return e;
}

// The buddy takes the focus when the caption's mnemonic is pressed: with "I&VA", Alt+V goes to
// Editiva1. A null buddy gives a plain caption.
QLabel* label(const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// Room for `chars` characters, so the value shows whole; a long label then goes above the field.
void holdChars(QLineEdit* e, int chars)
{
    // M stands in as a wide letter: if it is 10 pixels in the field's font, 16 characters ask for
    // at least 160 pixels.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * chars);
}

void name(QObject* o, const char* n)
{
    o->setObjectName(QLatin1String(n));
}

void showFiscalError(QWidget* parent, const fiscal::FiscalError& e)
{
    ui::DialogService::instance().error(parent, e.message());
}

} // namespace

TFopciones::TFopciones(QWidget* parent, std::shared_ptr<settings::SettingsStore> store, TillOptions* options)
    : QDialog(parent), scalePort_(std::make_unique<ScalePortSettings>())
{
    // Without a TillOptions from the caller the window makes and owns one, so options_ is never
    // null after this point and the other methods use it unchecked.
    if (!options) {
        ownOptions_ = std::make_unique<TillOptions>();
        options = ownOptions_.get();
    }
    options_ = options;
    setObjectName(QStringLiteral("Fopciones"));
    setWindowTitle(QStringLiteral("Opciones"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    createControls();
    resize(961, 550);
    if (!store)
        store = settings::SettingsStore::registryKey(QStringLiteral("\\Software\\Solmarin\\Config"));
    // The bindings refer to the controls, so createControls() has to come first; load() then puts
    // the kept values over the defaults set there.
    saver_ = new settings::PropsSaver(this, std::move(store), optionBindings(*this));
    saver_->load();
    // The kept values and the few the window does not keep, as they stand once loaded.
    QVector<settings::PropBinding> bindings = saver_->bindings();
    bindings += {{Rlistas, "itemIndex", QStringLiteral("Rlistas")}, {Cab9, "text", QStringLiteral("Cab9")},
        {pcom, "text", QStringLiteral("pcom")}, {CHK_AUTO_TICKET, "checked", QStringLiteral("CHK_AUTO_TICKET")},
        {EditARTSINnombre, "text", QStringLiteral("EditARTSINnombre")}};
    options_->bind(bindings);
}

// Defined here, where ScalePortSettings and TillOptions are complete types, as the owning pointers
// need in order to delete them.
TFopciones::~TFopciones() = default;

// Builds the whole window, and the order of its steps matters. createMainArea() installs the grid
// that createButtons() looks up, createOtherOptions() fills Panel4, and createMenus() attaches to
// Panel4 and Rcodi, so these must exist by then. The event filter goes in last because it reaches
// only the widgets present at that moment; one added later would need its own installEventFilter()
// call.
void TFopciones::createControls()
{
    auto* outer = new QVBoxLayout(this);

    // Top strip: stays visible over the panel.
    auto* strip = new QWidget(this);
    auto* top = new QHBoxLayout(strip);
    Editiva1 = edit(QStringLiteral("21"), strip, QStringLiteral("Porcentaje a aplicar por defecto"));
    name(Editiva1, "Editiva1");
    Epuerto = edit(QStringLiteral("1"), strip, QStringLiteral("Puerto donde se conectó la impresora"));
    name(Epuerto, "Epuerto");
    CheckBox2 = check(QStringLiteral("Usar displa&y:"), false, strip, QStringLiteral("Para impresoras con display"));
    name(CheckBox2, "CheckBox2");
    Cimpresora = new QComboBox(strip);
    name(Cimpresora, "Cimpresora");
    Cimpresora->addItems(printers::kindComboItems());
    // The list position is itself the printer kind, as TipoImpresora() returns it, so the items
    // must stay in the order of the kind numbers.
    Cimpresora->setCurrentIndex(printers::kNoFiscalKind);
    ncaja = edit(QStringLiteral("1"), strip);
    name(ncaja, "ncaja");
    top->addWidget(label(QStringLiteral("I&VA"), Editiva1, strip));
    top->addWidget(Editiva1);
    top->addWidget(new QLabel(QStringLiteral("%"), strip));
    top->addWidget(label(QStringLiteral("&Puerto serie:"), Epuerto, strip));
    top->addWidget(Epuerto);
    top->addWidget(CheckBox2);
    top->addWidget(label(QStringLiteral("Modelo de imp&resora"), Cimpresora, strip));
    top->addWidget(Cimpresora, 1);
    top->addWidget(label(QStringLiteral("&Nº de caja"), ncaja, strip));
    top->addWidget(ncaja);
    outer->addWidget(strip);

    // Below the strip: the main area, or the panel "Otras opciones" laid over it. Everything fits the
    // window's 550 pixels, so nothing scrolls.
    auto* stackHost = new QWidget(this);
    auto* stack = new QStackedLayout(stackHost);
    auto* area = new QWidget(stackHost);
    createMainArea(area);
    createButtons(area);
    // The order of insertion gives the main area index 0 and Panel4 index 1, the two numbers
    // showOtherOptions() switches between.
    stack->addWidget(area);
    Panel4 = new QFrame(stackHost);
    name(Panel4, "Panel4");
    Panel4->setFrameShape(QFrame::StyledPanel);
    createOtherOptions();
    stack->addWidget(Panel4);
    Panel4->hide();
    outer->addWidget(stackHost, 1);

    // "&Cerrar" below both, so it and its Alt+C stay reachable while the panel is shown.
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    Bcloses = new QPushButton(QStringLiteral("&Cerrar"), this);
    name(Bcloses, "Bcloses");
    bottom->addWidget(Bcloses);
    outer->addLayout(bottom);
    connect(Bcloses, &QPushButton::clicked, this, &QDialog::close);

    createMenus();
    // QComboBox::activated and QCheckBox::clicked come from the user's own action, not from
    // setCurrentIndex() or setChecked(). Loading the kept values therefore runs neither handler,
    // and code that changes a box must call the handler itself if it wants the effect.
    connect(Cimpresora, &QComboBox::activated, this, &TFopciones::CimpresoraChange);
    connect(Rimpre, &RadioGroup::itemClicked, this, &TFopciones::RimpreClick);
    connect(Rlistas, &RadioGroup::itemClicked, this, &TFopciones::RlistasClick);
    connect(CheckVistaF, &QCheckBox::clicked, this, [this] { CheckVistaFClick(); });
    // The window's shortcuts win over the text fields' own (Ctrl+X hides the panel, it does not cut).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Lays out the left side of the window from top to bottom, with row as the next free grid row. The
// hidden switches at the end are made as children of the area but take no place in the grid.
void TFopciones::createMainArea(QWidget* area)
{
    auto* grid = new QGridLayout(area);
    int row = 0;
    Checkdir = check(QStringLiteral("Imprimir &La \"Dirección del cliente\" (OT-2, OT-3x; EP LX-300+)"), false, area);
    name(Checkdir, "Checkdir");
    grid->addWidget(Checkdir, row++, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("Seleccione la lista de precios que corresponda para la venta actual."), area), row++, 0, 1, 2);
    Rlistas = new RadioGroup(QString(), {QStringLiteral("Lista &1"), QStringLiteral("Lista &2"), QStringLiteral("Lista &3")}, 3, area);
    name(Rlistas, "Rlistas");
    Rlistas->setItemIndex(0);
    grid->addWidget(Rlistas, row++, 0, 1, 2);

    Rcodi = new RadioGroup(QStringLiteral("Código de búsqueda por defecto:"),
        {QStringLiteral("Código Extra"), QStringLiteral("Código de Fabricante")}, 1, area);
    name(Rcodi, "Rcodi");
    Rcodi->setItemIndex(1);
    Rcodi->setFixedSize(13, 9); // reached through its right-click menu
    Rcodi->setContextMenuPolicy(Qt::CustomContextMenu);

    Rimpre = new RadioGroup(QStringLiteral("Seleccione el tipo de impresora:"),
        {QStringLiteral("&Usar impresora FISCAL"), QStringLiteral("Usar impresora NO FISC&AL")}, 2, area);
    name(Rimpre, "Rimpre");
    Rimpre->setItemIndex(1);
    // Both groups share one row, so row moves on only with the second of them.
    grid->addWidget(Rimpre, row, 0);
    grid->addWidget(Rcodi, row++, 1, Qt::AlignLeft | Qt::AlignTop);

    Checkretiros = check(QStringLiteral("Imprime comprobante de retiros de caja/pagos"), false, area,
        QStringLiteral("Solo Ostrak-Bematech e impresoras No fiscales"));
    name(Checkretiros, "Checkretiros");
    CheckLargas = check(QStringLiteral("Imprimir Descripciones Largas"), false, area);
    name(CheckLargas, "CheckLargas");
    tienecajon = check(QStringLiteral("Ca&Jón de dinero Automático"), true, area);
    name(tienecajon, "tienecajon");
    CheckIMP = check(QStringLiteral("Impresión directa. Si está marcada cada artículo, es enviado a la impresora"), true, area,
        QStringLiteral("Activar / Desactivar Impresión\nEn caso de impresoras NO fiscales, Desmarcarlo implica NO IMPRIMIR el comprobante."));
    name(CheckIMP, "CheckIMP");
    ponercodfab = check(QStringLiteral("Imprimir el código del producto antes de la descripción."), false, area);
    name(ponercodfab, "ponercodfab");
    for (QCheckBox* c : {Checkretiros, CheckLargas, tienecajon, CheckIMP, ponercodfab})
        grid->addWidget(c, row++, 0, 1, 2);

    // Hidden for good; other windows set and read them.
    USAR = check(QStringLiteral("&Usar Impresora Fiscal."), false, area);
    name(USAR, "USAR");
    nofis = check(QStringLiteral("Impreso&ra NO FISCAL de TICKETS"), false, area);
    name(nofis, "nofis");
    CHECKSTOCKPEDIDO = check(QStringLiteral("CONTROLAR STOC&K EN PRESUPUESTOS"), false, area);
    name(CHECKSTOCKPEDIDO, "CHECKSTOCKPEDIDO");
    chkstock0 = check(QStringLiteral("No vender sin Stock"), false, area);
    name(chkstock0, "chkstock0");
    rord = new RadioGroup(QStringLiteral("Insertar Artículos "), {QStringLiteral("&Antes"), QStringLiteral("&Después ")}, 1, area);
    name(rord, "rord");
    rord->setItemIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{USAR, nofis, CHECKSTOCKPEDIDO, chkstock0, rord})
        w->hide();
    // Rows 0 to 8 are taken by now and row is 9; giving this empty row the stretch pushes the
    // controls to the top.
    grid->setRowStretch(row, 1);
}

// Adds the button column to the grid that createMainArea() put on the same area. Calling it first
// would leave grid null.
void TFopciones::createButtons(QWidget* area)
{
    auto* grid = qobject_cast<QGridLayout*>(area->layout());
    auto* box = new QWidget(area);
    auto* col = new QVBoxLayout(box);
    auto button = [box, col](const QString& caption, const char* n, const QString& hint = QString()) {
        auto* b = new QPushButton(caption, box);
        b->setObjectName(QLatin1String(n));
        if (!hint.isEmpty())
            b->setToolTip(hint);
        col->addWidget(b);
        return b;
    };
    Bserv_datos = button(QStringLiteral("Ser&vidor de Datos "), "Bserv_datos");
    SpeedButton1 = button(QStringLiteral("&Otras opciones     "), "SpeedButton1");
    SpeedButton4 = button(QStringLiteral("&INFORMACION"), "SpeedButton4");
    col->addWidget(new QLabel(QStringLiteral("Cierre de la jornada fiscal"), box));
    BX = button(QStringLiteral("Cierre \"&X\""), "BX", QStringLiteral("Cierre del TURNO"));
    BZ = button(QStringLiteral("Cierre \"&Z\""), "BZ", QStringLiteral("Cierre de la JORNADA"));
    Bfondoc = button(QStringLiteral("Fondo de Caja"), "Bfondoc");
    Bretiros = button(QStringLiteral("Retiro de Caja / Pago"), "Bretiros");
    Binforme = button(QStringLiteral("Informe detallado de Caja"), "Binforme");
    Btn_print = button(QString(), "Btn_print", QStringLiteral("Verificar impresora"));
    Btn_print->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Btn_print->hide(); // shown for the Bematech kind
    Config_balanza = button(QStringLiteral("Configurar Balanza"), "Config_balanza");
    Guarda_datos_balanza = button(QStringLiteral("Guardar Config. Balanza"), "Guarda_datos_balanza");
    Config_balanza->hide();
    Guarda_datos_balanza->hide();
    col->addStretch(1);
    // The column spans the rows made so far, so rows added to the main area later would not be
    // covered by it.
    grid->addWidget(box, 0, 2, grid->rowCount(), 1);

    // The windows behind these arrive with their own parts of the till; until then the buttons stay off.
    for (QPushButton* b : {Bserv_datos, SpeedButton4})
        b->setEnabled(false);
    // The window is looked up in windows() at the click, not while connecting, so it may be
    // created after this one.
    connect(Bfondoc, &QPushButton::clicked, this, [] { ui::showWindow(windows().FondoCaja); });
    connect(Bretiros, &QPushButton::clicked, this, [] { ui::showWindow(windows().Fretiros_pagos); });
    connect(BX, &QPushButton::clicked, this, &TFopciones::BXClick);
    connect(BZ, &QPushButton::clicked, this, &TFopciones::BZClick);
    connect(Binforme, &QPushButton::clicked, this, &TFopciones::BinformeClick);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { showOtherOptions(true); });
    connect(Btn_print, &QPushButton::clicked, this, &TFopciones::Btn_printClick);
    connect(Config_balanza, &QPushButton::clicked, this, &TFopciones::Config_balanzaClick);
    connect(Guarda_datos_balanza, &QPushButton::clicked, this, &TFopciones::Guarda_datos_balanzaClick);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        if (aboutBox_)
            aboutBox_->show();
    });
    // The connection dialog runs through DialogService::execDialog(), while the information box
    // above is merely shown. Both pointers are tested here as well, although their buttons are
    // enabled only by setConnectionDialog() and setAboutBox().
    connect(Bserv_datos, &QPushButton::clicked, this, [this] {
        if (connectionDialog_)
            ui::DialogService::instance().execDialog(connectionDialog_);
    });
}

// Fills Panel4 in three columns: the ticket lines, a form of values and the switches. The form
// layout, right, joins the grid early and receives one more row further down; a layout accepts
// that at any time.
void TFopciones::createOtherOptions()
{
    auto* grid = new QGridLayout(Panel4);
    auto* frame = new QGroupBox(QStringLiteral("Datos de cabecera y pié del ticket FISCAL"), Panel4);
    auto* fl = new QVBoxLayout(frame);
    c1 = edit(QString(), frame);
    c2 = edit(QString(), frame);
    c3 = edit(QString(), frame);
    c4 = edit(QString(), frame);
    p1 = edit(QString(), frame);
    p2 = edit(QString(), frame);
    p3 = edit(QString(), frame);
    p4 = edit(QString(), frame);
    name(c1, "c1"), name(c2, "c2"), name(c3, "c3"), name(c4, "c4");
    name(p1, "p1"), name(p2, "p2"), name(p3, "p3"), name(p4, "p4");
    fl->addWidget(new QLabel(QStringLiteral("Cabecera del ticket"), frame));
    fl->addWidget(c1);
    fl->addWidget(c2);
    fl->addWidget(new QLabel(QStringLiteral("Domicilio fiscal y comercial"), frame));
    fl->addWidget(c3);
    fl->addWidget(c4);
    fl->addWidget(new QLabel(QStringLiteral("Pié del ticket (nombre del cajero)"), frame));
    for (QLineEdit* e : {p1, p2, p3, p4})
        fl->addWidget(e);
    auto* lineButtons = new QHBoxLayout();
    ToolbarButton9712 = new QPushButton(QStringLiteral("&4 Cambiar cabecera"), frame);
    name(ToolbarButton9712, "ToolbarButton9712");
    Bpie = new QPushButton(QStringLiteral("&5 Cambiar Pié"), frame); // no action, also when others click it
    name(Bpie, "Bpie");
    Bdireccion = new QPushButton(QStringLiteral("&7 Enviar dirección"), frame); // likewise
    name(Bdireccion, "Bdireccion");
    Bdireccion->hide();
    lineButtons->addWidget(ToolbarButton9712);
    lineButtons->addWidget(Bpie);
    lineButtons->addWidget(Bdireccion);
    fl->addLayout(lineButtons);
    fl->addStretch(1);
    // Three columns: the ticket lines, the values, the switches.
    grid->addWidget(frame, 0, 0, 2, 1);

    auto* right = new QFormLayout();
    // A label too long for its row goes above the field, so the panel keeps to the window's width.
    right->setRowWrapPolicy(QFormLayout::WrapLongRows);
    right->addRow(new QLabel(QStringLiteral("Sistema de fidelización de clientes"), Panel4));
    right->addRow(new QLabel(QStringLiteral("Kalvo"), Panel4));
    Evalor = new QDoubleSpinBox(Panel4);
    name(Evalor, "Evalor");
    // The C locale fixes the point as decimal separator whatever the system uses, so the value
    // reads 0.2000 and not 0,2000. max_total is given the same locale.
    Evalor->setLocale(QLocale::c());
    Evalor->setDecimals(4);
    Evalor->setRange(0, 1e6);
    Evalor->setValue(0.2);
    Evalor->setToolTip(QStringLiteral("Factor de multiplicación de puntos acumulados."));
    right->addRow(label(QStringLiteral("Valor de los Puntos:"), Evalor, Panel4), Evalor);
    Edfiscal = edit(QStringLiteral("2"), Panel4);
    name(Edfiscal, "Edfiscal");
    right->addRow(label(QStringLiteral("Controlador Fiscal por Defecto"), Edfiscal, Panel4), Edfiscal);
    EditARTSINnombre = edit(QStringLiteral("ARTICULO SIN CLASIFICAR"), Panel4);
    name(EditARTSINnombre, "EditARTSINnombre");
    holdChars(EditARTSINnombre, 16);
    right->addRow(label(QStringLiteral("Descripción para productos sin clasificar"), EditARTSINnombre, Panel4), EditARTSINnombre);
    max_total = new QDoubleSpinBox(Panel4);
    name(max_total, "max_total");
    max_total->setLocale(QLocale::c());
    max_total->setDecimals(0);
    // The range must be widened before the value is set: a QDoubleSpinBox starts with a maximum of
    // 99.99 and would cut 1000 down to it.
    max_total->setRange(0, 1e12);
    max_total->setPrefix(QStringLiteral("$ "));
    max_total->setGroupSeparatorShown(false);
    max_total->setValue(1000);
    right->addRow(label(QStringLiteral("Importe máximo para tickets:"), max_total, Panel4), max_total);
    EBALpeso = edit(QStringLiteral("20"), Panel4);
    name(EBALpeso, "EBALpeso");
    EBALuni = edit(QStringLiteral("22"), Panel4);
    name(EBALuni, "EBALuni");
    right->addRow(new QLabel(QStringLiteral("Códigos de balanza:"), Panel4));
    right->addRow(label(QStringLiteral("Peso:"), EBALpeso, Panel4), EBALpeso);
    right->addRow(label(QStringLiteral("Unidades:"), EBALuni, Panel4), EBALuni);
    grid->addLayout(right, 0, 1);

    auto* checks = new QVBoxLayout();
    CheckVistaF = check(QStringLiteral("&Vista con Fotos por Defecto"), false, Panel4,
        QStringLiteral("Permite definir la vista con fotos al arrancar el sistema."));
    name(CheckVistaF, "CheckVistaF");
    CHKmilogo = check(QStringLiteral("No mostrar fotos solo \"Mi logo\""), false, Panel4,
        QStringLiteral("Cargar Logo de la Empresa. Debe estar tildado, \"Vista con Fotos por defecto\".\nGuarde el Logo en C:\\Tarvenholm\\MiLogo.JPG"));
    name(CHKmilogo, "CHKmilogo");
    CHK_AUTO_TICKET = check(QStringLiteral("&8 Comenzar Nueva Venta Automáticamente (Ticket C)"), false, Panel4);
    name(CHK_AUTO_TICKET, "CHK_AUTO_TICKET");
    borrarpantalla = check(QStringLiteral("&9 Borrar Pantalla Después del Total"), false, Panel4);
    name(borrarpantalla, "borrarpantalla");
    CHKPRES = check(QStringLiteral("Guardar datos de Presupuestos"), true, Panel4);
    name(CHKPRES, "CHKPRES");
    CHK_IMP_PRESUP = check(QStringLiteral("Imprimir Presupuestos en impresora Fiscal"), false, Panel4,
        QStringLiteral("Si se destilda, la operación solo se muestra por pantalla! "));
    name(CHK_IMP_PRESUP, "CHK_IMP_PRESUP");
    ajuste = check(QStringLiteral("Ajuste automático de pantalla"), true, Panel4);
    name(ajuste, "ajuste");
    MOSTRAR = check(QStringLiteral("MOSTRAR LEYENDA SUPERIOR"), true, Panel4);
    name(MOSTRAR, "MOSTRAR");
    ENCABEZADO = edit(QString(), Panel4);
    name(ENCABEZADO, "ENCABEZADO");
    CHKSOLOPANT = check(QStringLiteral("TICKET NO FISCAL SOLO POR PANTALLA"), false, Panel4);
    name(CHKSOLOPANT, "CHKSOLOPANT");
    CHKBALANZA = check(QStringLiteral("Balanza Incorporada en el POS"), false, Panel4);
    name(CHKBALANZA, "CHKBALANZA");
    CHK_pide_CANT = check(QStringLiteral("Pedir Cantidad"), false, Panel4);
    name(CHK_pide_CANT, "CHK_pide_CANT");
    for (QCheckBox* c : {CheckVistaF, CHKmilogo, CHK_AUTO_TICKET, borrarpantalla, CHKPRES, CHK_IMP_PRESUP, ajuste})
        checks->addWidget(c);
    auto* legend = new QHBoxLayout();
    legend->addWidget(MOSTRAR);
    legend->addWidget(ENCABEZADO, 1);
    checks->addLayout(legend);
    for (QCheckBox* c : {CHKSOLOPANT, CHKBALANZA, CHK_pide_CANT})
        checks->addWidget(c);
    checks->addStretch(1);
    grid->addLayout(checks, 0, 2);
    // The entry receives a function instead of a transaction, so the connection is checked and the
    // transaction started only when it asks for one. saleTransaction() throws a DbError if there
    // is no connection, and that reaches whoever calls the function.
    adminCard = new discounts::AdminCardEntry([this]() -> db::Transaction& { return saleTransaction(); },
        cancelAuthorisation(), Panel4);
    grid->addWidget(adminCard, 1, 1, 1, 2);

    // Hidden for good.
    renglones = new QSpinBox(Panel4);
    name(renglones, "renglones");
    renglones->setRange(0, 100);
    renglones->setValue(3);
    renglones->setPrefix(QStringLiteral("Espacios al final del ticket: "));
    renglones->setToolTip(QStringLiteral("Indique el número de renglones que se dejarán al final del ticket"));
    pcom = edit(QStringLiteral("COM1"), Panel4);
    name(pcom, "pcom");
    abrecajon = new QComboBox(Panel4);
    name(abrecajon, "abrecajon");
    abrecajon->setEditable(true);
    abrecajon->setToolTip(QStringLiteral("Códigos de apertura de cajón "));
    abrecajon->addItems({QStringLiteral("#27+'p0'+#100+#0"), QStringLiteral("#27+#112+#0+#50+#250"),
        QStringLiteral("#27+#112+#1+#50+#250"), QStringLiteral("#27+#112+#48+#50+#250"),
        QStringLiteral("#27+#112+#49+#50+#250")});
    // Adding items to an empty combo selects the first one. Both the index and the edit text are
    // cleared, so the field starts blank and no drawer code is chosen by default.
    abrecajon->setCurrentIndex(-1);
    abrecajon->setCurrentText(QString());
    // Unlike its neighbours here, this field is visible: it goes into the form and is left out of
    // the list that is hidden below.
    Edispositivo = edit(QString(), Panel4,
        QStringLiteral("Archivo, dispositivo (/dev/...) o cola de impresión (lp o lp:NOMBRE) de la impresora "
                       "no fiscal. Vacío: un archivo en la carpeta del programa."));
    name(Edispositivo, "Edispositivo");
    holdChars(Edispositivo, 16);
    right->addRow(label(QStringLiteral("Impresora de te&xto:"), Edispositivo, Panel4), Edispositivo);
    Cab9 = edit(QString(), Panel4);
    name(Cab9, "Cab9");
    // The limit also holds for text set from code: anything past 28 characters is cut.
    Cab9->setMaxLength(28);
    for (QWidget* w : std::initializer_list<QWidget*>{renglones, pcom, abrecajon, Cab9})
        w->hide();

    BitBtn3 = new QPushButton(QStringLiteral("Ctrl+X= Ocultar Panel"), Panel4);
    name(BitBtn3, "BitBtn3");
    // Occupies the same grid cells as adminCard; its alignment keeps it in the lower right corner
    // instead of filling them.
    grid->addWidget(BitBtn3, 1, 1, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { showOtherOptions(false); });
    connect(ToolbarButton9712, &QPushButton::clicked, this, &TFopciones::ToolbarButton9712Click);
}

// Builds the right-click menus of Panel4 and Rcodi. Both widgets use the custom context menu
// policy, so they only report the position, in their own coordinates, and it has to be mapped to
// the screen before popup().
void TFopciones::createMenus()
{
    panelMenu = new QMenu(this);
    Panel4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel4, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { panelMenu->popup(Panel4->mapToGlobal(at)); });
    panelMenu->addAction(QStringLiteral("Cambiar IVA por Defecto"), this, [this] { Editiva1->setFocus(); });
    panelMenu->addAction(QStringLiteral("Cambiar Puerto de Impresora"), this, [this] { Epuerto->setFocus(); });
    QAction* hidePanel = panelMenu->addAction(QStringLiteral("Ocultar Panel"), this, [this] { showOtherOptions(false); });
    hidePanel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // The action is added to the dialog as well as to the menu. That makes Ctrl+X work while the
    // menu is closed, and it is also how eventFilter() finds the shortcut, since it searches the
    // dialog's actions().
    addAction(hidePanel);
    panelMenu->addAction(QStringLiteral("Usar Display"), this, [this] { CheckBox2->toggle(); });
    panelMenu->addAction(QStringLiteral("Vista con Fotos pos Defecto"), this, [this] {
        // toggle() does not emit clicked, so the handler is called by hand to carry the new state
        // to the sale screen.
        CheckVistaF->toggle();
        CheckVistaFClick();
    });
    panelMenu->addAction(QStringLiteral("Comenzar ticket Automáticamente"), this, [this] { CHK_AUTO_TICKET->toggle(); });
    panelMenu->addAction(QStringLiteral("Borrar pantalla después del Total"), this, [this] { borrarpantalla->toggle(); });

    rcodiMenu = new QMenu(this);
    connect(Rcodi, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { rcodiMenu->popup(Rcodi->mapToGlobal(at)); });
    rcodiMenu->addAction(QStringLiteral("Código de fabricante (Barras) = CTRL + F2"), this, [this] { Rcodi->setItemIndex(1); });
    rcodiMenu->addAction(QStringLiteral("Código Extra = CTRL + F3"), this, [this] { Rcodi->setItemIndex(0); });
}

// Gives "Ser&vidor de Datos" its window and enables the button; passing null turns the button off
// again.
void TFopciones::setConnectionDialog(QDialog* dialog)
{
    connectionDialog_ = dialog;
    Bserv_datos->setEnabled(dialog != nullptr);
}

// Does the same for "&INFORMACION", which is also off until a window is given.
void TFopciones::setAboutBox(QDialog* dialog)
{
    aboutBox_ = dialog;
    SpeedButton4->setEnabled(dialog != nullptr);
}

// Switches the stack below the top strip between its two pages. Panel4's parent is the stack's
// host, so the layout is reached through it and no extra member is needed.
void TFopciones::showOtherOptions(bool show)
{
    auto* stack = qobject_cast<QStackedLayout*>(Panel4->parentWidget()->layout());
    stack->setCurrentIndex(show ? 1 : 0);
}

// Read afresh from options_ at each call, so the result is a copy for the caller to work on:
// changes made to it reach the controls only if the caller writes them back.
printers::PrinterSwitches TFopciones::printerSwitches() const
{
    return options_->printerSwitches();
}

int TFopciones::TipoImpresora() const
{
    return Cimpresora->currentIndex();
}

// Runs when the user picks a printer. The chosen kind is applied to a copy of the switches, and
// only Edfiscal is written back, since the list already shows the kind. A model is sent to the
// printer only when ostrakModelCode() yields one for this kind.
void TFopciones::CimpresoraChange(int kind)
{
    printers::PrinterSwitches s = printerSwitches();
    s.chooseKind(kind);
    Edfiscal->setText(s.Edfiscal);
    if (const std::optional<int> modelo = printers::ostrakModelCode(kind, printers::ModelPlace::KindChosen)) {
        // An exception must not escape a slot into Qt's event loop, so a printer failure ends here
        // as a message. The new choice in the list stays.
        try {
            fiscal::PrinterProvider::instance().ostrak().setModelo(*modelo);
        } catch (const fiscal::FiscalError& e) {
            showFiscalError(this, e);
        }
    }
}

// Turns the choice between fiscal and non-fiscal printing into the hidden flags USAR and nofis.
// FormShow() calls it too, with the current item, so the flags follow the group even when nobody
// has clicked it.
void TFopciones::RimpreClick(int item)
{
    printers::PrinterSwitches s = printerSwitches();
    s.chooseRimpre(item);
    USAR->setChecked(s.USAR);
    nofis->setChecked(s.nofis);
}

// Maps the chosen list to a price column and hands that to the sale screen; without a sale screen
// the choice simply stays in the group.
void TFopciones::RlistasClick(int item)
{
    if (saleScreen_)
        saleScreen_->setPriceColumn(priceColumnForList(item));
}

// Applies the photo view to the sale screen. saleScreen_->Panel4 is the sale screen's own panel,
// not the options panel of the same name in this window. Nothing happens until a sale screen is
// set, and unticking the box only hides the panel.
void TFopciones::CheckVistaFClick()
{
    if (!saleScreen_)
        return;
    if (!CheckVistaF->isChecked()) {
        saleScreen_->Panel4->hide();
        return;
    }
    saleScreen_->Panel4->show();
    saleScreen_->Panel4->raise();
    // A missing logo stops the change here; the check box keeps its new state.
    if (!saleScreen_->loadLogo()) {
        ui::DialogService::instance().error(this,
            QStringLiteral("No se pudo cargar la imagen \"c:\\Tarvenholm\\milogo.jpg\"."));
        return;
    }
    // Exactly one of the two pictures is made visible: with CHKmilogo ticked Imglogo shows and
    // Imagen1 is hidden, otherwise the reverse.
    const bool onlyLogo = CHKmilogo->isChecked();
    saleScreen_->Imagen1->setVisible(!onlyLogo);
    saleScreen_->Imglogo->setVisible(onlyLogo);
}

// Sends the four header fields to the printer as they read now, whether or not they have been
// kept. A failure from the printer is shown as a message and goes no further.
void TFopciones::ToolbarButton9712Click()
{
    try {
        printers::OstrakLines::send(fiscal::PrinterProvider::instance().ostrak(),
            printers::OstrakLines::header(c1->text(), c2->text(), c3->text(), c4->text()));
    } catch (const fiscal::FiscalError& e) {
        showFiscalError(this, e);
    }
}

// The check yields a list of messages, shown one by one in their order; an empty list shows
// nothing.
void TFopciones::Btn_printClick()
{
    const std::vector<printers::InfoBox> boxes =
        printers::BematechMessages::instance().printerCheck(fiscal::PrinterProvider::instance().bematech());
    for (const printers::InfoBox& b : boxes)
        ui::DialogService::instance().message(this, ui::MessageKind::Information, b.title, b.text);
}

// Writes the scale settings held in memory to the file. This is the step that makes the changes of
// Config_balanzaClick() last.
void TFopciones::Guarda_datos_balanzaClick()
{
    if (!scalePort_->save())
        ui::DialogService::instance().error(this,
            QStringLiteral("No se pudo guardar la configuración de la balanza en \"C:\\Tarvenholm\\Bajanza.ini\"."));
}

// Changes only the settings in memory, so the result needs no handling here. With the scale box
// ticked, closing the window loads the file again, and values saved there replace these.
void TFopciones::Config_balanzaClick()
{
    scalePort_->edit(this);
}

// Shows or hides the scale controls here and on the sale screen according to CHKBALANZA. The port
// settings are read only when a scale is in use. It runs from FormClose(), so ticking the box
// takes effect on closing the window, not at once.
void TFopciones::applyScaleControls()
{
    const bool scale = CHKBALANZA->isChecked();
    Config_balanza->setVisible(scale);
    Guarda_datos_balanza->setVisible(scale);
    if (saleScreen_) {
        saleScreen_->BTN_balanza->setVisible(scale);
        saleScreen_->Labelbalanza->setVisible(scale);
    }
    if (scale)
        scalePort_->load();
}

// Takes a snapshot of the options for one closing, so what the closing receives does not follow
// later edits in the window.
closing::ClosingOptions TFopciones::closingOptions() const
{
    closing::ClosingOptions o;
    o.impresora = printerSwitches();
    o.ncaja = ncaja->text();
    o.p1 = p1->text();
    o.p3 = p3->text();
    // The seller of the manual-line window holds the logged-in cashier's number, as p2 does.
    o.ECOV = p2->text();
    return o;
}

// Checks the connection, starts the sale screen's transaction and returns a reference to it. The
// transaction stays with saleScreen_->DB, so the reference must not outlive that screen. Having
// nothing to return when unconnected, it throws, where runClosing() shows a message instead.
db::Transaction& TFopciones::saleTransaction()
{
    if (!saleScreen_ || !saleScreen_->DB.connected())
        throw db::DbError(QStringLiteral("No hay conexión con la base de datos."));
    saleScreen_->DB.startTransaction();
    return saleScreen_->DB.transaction();
}

// Common frame of the three closing buttons. It makes sure there is a connection, starts the
// transaction, builds a Closings object on it and hands that to the given function with fresh
// options. If either of the first two steps fails, a message is shown and the function is not
// called. The Closings object lives only for the length of the call, so the function must not keep
// a reference to it.
template <typename Button> void TFopciones::runClosing(Button&& button)
{
    if (!saleScreen_ || !saleScreen_->DB.connected()) {
        ui::DialogService::instance().error(this,
            QStringLiteral("No hay conexión con la base de datos: no se puede hacer el cierre."));
        return;
    }
    try {
        saleScreen_->DB.startTransaction();
    } catch (const db::DbError& e) {
        ui::DialogService::instance().error(this, e.message());
        return;
    }
    closing::Closings c(saleScreen_->DB.transaction(), closing::plainTextPrinter(), this);
    button(c, closingOptions());
}

void TFopciones::BXClick()
{
    runClosing([](closing::Closings& c, const closing::ClosingOptions& o) { c.BXClick(o); });
}

// The focus moves to "&Cerrar" afterwards, also when runClosing() gave up early, so the next Enter
// does not start the closing again.
void TFopciones::BZClick()
{
    runClosing([](closing::Closings& c, const closing::ClosingOptions& o) { c.BZClick(o); });
    Bcloses->setFocus();
}

void TFopciones::BinformeClick()
{
    runClosing([](closing::Closings& c, const closing::ClosingOptions& o) { c.BinformeClick(o); });
    Bcloses->setFocus();
}

// FormShow() goes first, so the flags and buttons are settled before QDialog handles the event.
void TFopciones::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Brings the window into line with the kept choices on each showing: height back to 550 with the
// width left alone, flags recomputed, printer model sent, buttons adjusted. The model is asked for
// with OptionsShown here and with KindChosen in CimpresoraChange(), so ostrakModelCode() can tell
// the two occasions apart.
void TFopciones::FormShow()
{
    resize(width(), 550);
    RimpreClick(Rimpre->itemIndex());
    const int kind = TipoImpresora();
    if (const std::optional<int> modelo = printers::ostrakModelCode(kind, printers::ModelPlace::OptionsShown)) {
        try {
            fiscal::PrinterProvider::instance().ostrak().setModelo(*modelo);
        } catch (const fiscal::FiscalError& e) {
            showFiscalError(this, e);
        }
    }
    // A Z closing is offered only with a fiscal kind. The no-fiscal kind turns the button off and
    // other kinds turn it on, except index 5, which leaves it in whatever state it had.
    if (kind == printers::kNoFiscalKind)
        BZ->setEnabled(false);
    else if (kind != 5)
        BZ->setEnabled(true);
    if (kind == printers::kBematechKind)
        Btn_print->show();
}

// The close step shared by done() and the hidden branch of closeEvent().
void TFopciones::FormClose()
{
    applyScaleControls();
}

void TFopciones::closeEvent(QCloseEvent* event)
{
    // Closing a hidden window still runs its close step, as the sale screen's start-up does.
    if (!isVisible()) {
        FormClose();
        event->accept();
        return;
    }
    // For a visible window QDialog's handler calls reject(), which ends in done(), and that runs
    // FormClose(). Calling it here as well would run the close step twice.
    QDialog::closeEvent(event);
}

// Qt sends ShortcutOverride to the focused widget before it tries the shortcuts, and a text field
// accepts it for its editing keys. Returning true keeps the event from the field, and ignoring it
// lets the shortcut run: Ctrl+X typed in c1 hides the panel. Keys that match no enabled action of
// the dialog pass through unchanged.
bool TFopciones::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* a : actions()) {
            if (a->isEnabled() && a->shortcuts().contains(pressed)) {
                event->ignore(); // left to the shortcut
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end here, and so does Esc, so the scale setting is applied whichever
// way the visible window is left. It runs before QDialog::done() hides the window and reports the
// result.
void TFopciones::done(int result)
{
    FormClose();
    QDialog::done(result);
}

} // namespace pos
