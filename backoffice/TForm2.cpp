/*
 * Builds the main window's pages of buttons from caption lists and routes each click to an action
 * attached later. addPage stores the buttons in buttons_ under page plus caption, setAction
 * attaches the action, and updateButton derives the enabled state from the action and deposit
 * mode; a click goes through press, which checks both again before running anything. The data
 * module arrives through setDataModule after construction and must be set before prepareStockList
 * is called, while quit copes without it.
 */
#include "TForm2.h"

#include "DepositMode.h"
#include "ErrorDictionary.h"
#include "Picture.h"
#include "TFabout.h"
#include "Tdm.h"
#include "FixedTexts.h"
#include "WindowRegistry.h"
#include "data/ErrorHandler.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"
#include "settings/WinPath.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// These texts are both tab titles and the first half of the button keys, so setAction and button
// must be given exactly the same text, ampersand included.
const QString kSystemTablesPage = QStringLiteral("&Tablas del sistema");
const QString kReportsPage = QStringLiteral("&Informes");
const QString kPurchasesPage = QStringLiteral("&Compras");
const QString kSalesPage = QStringLiteral("&Ventas");
const QString kUtilitiesPage = QStringLiteral("&Utilidades");
} // namespace

TForm2::TForm2(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("ERP Quarvel - Quelmora para Tarvenholm v 11.9 - Quarvel 2013."));
    // The existence check comes first: a missing file gives false without asking the desktop, and
    // openHelp then warns.
    open_ = [](const QString& path) {
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    build();
    // Errors are worded from the dictionary in the program's folder from now on, those the data-aware
    // widgets meet too.
    data::setErrorHandler([](QWidget* parent, std::exception_ptr error) { AppException(parent, error); });
    Diccionario::instance().CargarDiccionario(
        QDir(QCoreApplication::applicationDirPath()).filePath(dictionaryFile()));
}

void TForm2::build()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    LabFecha = new QLabel(central);
    LabFecha->setObjectName(QStringLiteral("LabFecha"));
    layout->addWidget(LabFecha);
    updateDate();

    Pagina = new QTabWidget(central);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    layout->addWidget(Pagina, 1);

    // The first list gives the buttons in display order, the second those that deposit mode
    // disables and the third, where present, those not shown. Entries are compared as exact
    // strings, so one that differs by an ampersand or a space has no effect.
    addPage(kSystemTablesPage,
        {"&Datos iniciales", "&Artículos", "C&Lientes", "&Proveedores", "&Rubros", "S&Ub rubros", "&Marcas",
         "&Formas de pago", "A&Grupación"},
        {"&Datos iniciales", "&Artículos", "C&Lientes", "&Proveedores", "&Rubros", "S&Ub rubros", "&Marcas",
         "&Formas de pago", "A&Grupación"});
    addPage(kReportsPage,
        {"&Faltantes", "&Stock Actual", "&O. Compras", "&Presupuestos", "&Listas de precios", "Catálo&Go",
         "&Rubros", "Prove&edores", "&Kardex", "&Clientes"},
        {"&O. Compras", "&Stock Actual", "&Listas de precios", "Catálo&Go", "&Kardex", "&Rubros", "Prove&edores"});
    addPage(kPurchasesPage,
        {"&Orden compra", "Cargar &Factura", "Co&nsultar", "Comparar &Precios", "&Gestión de Pagos", "&Asistente"},
        {"&Orden compra", "Comparar &Precios", "&Gestión de Pagos", "&Asistente"},
        {"&Gestión de Pagos", "&Asistente"});
    // The leading space of " &Presupuesto" is part of its key; a lookup without it finds no
    // button.
    addPage(kSalesPage,
        {"&Resúmen de comprobantes (CAJA)", " &Presupuesto", "Vent&as por Vendedor", "&Marcados",
         "Ventas Diarias", "&Transferencias"},
        {"&Resúmen de comprobantes (CAJA)", "Vent&as por Vendedor", "Ventas Diarias", "&Transferencias"},
        {"&Transferencias"});
    addPage(kUtilitiesPage,
        {"&Exportar/Importar", "&Ayuda", "Informació&n", "Codigos de &barras / Etiquetas", "Cartel Ofertas"},
        {"Codigos de &barras / Etiquetas", "&Exportar/Importar", "Cartel Ofertas"});

    Logo_distribuidor = new QLabel(central);
    Logo_distribuidor->setObjectName(QStringLiteral("Logo_distribuidor"));
    Logo_distribuidor->setAlignment(Qt::AlignCenter);
    Logo_distribuidor->setPixmap(loadPicture(logoFile()));
    layout->addWidget(Logo_distribuidor);
    setCentralWidget(central);

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ManualDeUsuario = helpMenu->addAction(QStringLiteral("Manual de usuario"));
    ManualDeUsuario->setShortcut(Qt::Key_F1);
    Version = helpMenu->addAction(QStringLiteral("Versión..."));
    Salir = helpMenu->addAction(QStringLiteral("&Salir"));
    connect(ManualDeUsuario, &QAction::triggered, this, [this] { openHelp(applicationHelpFile()); });
    connect(Version, &QAction::triggered, this, [this] { guarded(this, [this] { showAbout(); }); });
    connect(Salir, &QAction::triggered, this, [this] { guarded(this, [this] { quit(); }); });

    // Actions can be set only once addPage has made the buttons, since setAction ignores an
    // unknown key.
    setAction(kUtilitiesPage, QStringLiteral("&Ayuda"), [this] { openHelp(windowHelpFile()); });
    setAction(kUtilitiesPage, QStringLiteral("Informació&n"), [this] { showAbout(); });
}

void TForm2::addPage(const QString& page, const QStringList& captions, const QStringList& restricted,
                           const QStringList& hidden)
{
    auto* tab = new QWidget(Pagina);
    tab->setObjectName(page);
    auto* grid = new QGridLayout(tab);
    int i = 0;
    for (const QString& caption : captions) {
        auto* button = new QPushButton(caption, tab);
        // The object name drops ampersands and spaces: "C&Lientes" becomes "BtnCLientes". It can
        // repeat across pages, as "BtnRubros" does, so lookups go by key instead.
        button->setObjectName(QStringLiteral("Btn") + QString(caption).remove(u'&').remove(u' '));
        button->setMinimumHeight(48);
        // Three buttons to a row: index 4 lands in row 1, column 1.
        grid->addWidget(button, i / 3, i % 3);
        ++i;
        const QString key = buttonKey(page, caption);
        buttons_.insert(key, ButtonEntry{button, restricted.contains(caption), {}});
        order_.append(key);
        // A hidden button is still registered, so it can be found and given an action.
        if (hidden.contains(caption))
            button->setVisible(false);
        // The key is captured rather than the entry, because a QHash may move its entries as it
        // grows; press also finds the latest action this way.
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        updateButton(buttons_[key]);
    }
    // rowCount() is one past the last used row, so an empty row takes the spare height and the
    // buttons stay at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    Pagina->addTab(tab, page);
}

QPushButton* TForm2::button(const QString& page, const QString& caption) const
{
    auto it = buttons_.find(buttonKey(page, caption));
    return it == buttons_.end() ? nullptr : it->button;
}

QList<QPushButton*> TForm2::buttons() const
{
    QList<QPushButton*> list;
    // A QHash has no defined order, so order_ keeps the order in which the buttons were added.
    for (const QString& key : order_)
        list << buttons_.value(key).button;
    return list;
}

void TForm2::setAction(const QString& page, const QString& caption, std::function<void()> action)
{
    auto it = buttons_.find(buttonKey(page, caption));
    if (it == buttons_.end())
        return;
    it->action = std::move(action);
    updateButton(*it);
}

void TForm2::updateButton(ButtonEntry& b)
{
    // Setting an action during deposit mode leaves a restricted button disabled, because both
    // conditions are worked out anew here.
    b.button->setEnabled(bool(b.action) && !(b.restricted && depositMode()));
}

void TForm2::press(const QString& key)
{
    // Working on a copy keeps the running action alive even if it replaces itself through
    // setAction. An unknown key gives an empty entry, which the next test stops.
    const ButtonEntry b = buttons_.value(key);
    if (!b.action)
        return;
    if (b.restricted && !requireFullMode(this))
        return;
    guarded(this, b.action);
}

void TForm2::ModoDeposito()
{
    // The mode is switched first because updateButton reads it through depositMode().
    enterDepositMode();
    for (ButtonEntry& b : buttons_)
        updateButton(b);
}

void TForm2::showFirstPage()
{
    Pagina->setCurrentIndex(0);
}

void TForm2::updateDate()
{
    LabFecha->setText(ui::Clock::instance().today().toString(QStringLiteral("dd/MM/yyyy")));
}

bool TForm2::FilaConArticulo(const QAbstractItemModel& lines, int row)
{
    // Only an empty text counts as no article: a cell holding 0 or a space gives true.
    return !lines.data(lines.index(row, 10)).toString().isEmpty();
}

QString TForm2::prepareStockList()
{
    dm_->AbrirTablas();
    // The WHERE clause runs in the database, so stock there is a column of ARTICULOS and not the
    // STOCK field that Tdm computes for this query. The text replaces the query's initial order by
    // rubro and stays until the next setSql.
    dm_->IBQAREP->setSql(QStringList{QStringLiteral("SELECT * From Articulos"), QStringLiteral("Where stock>=1"),
                                     QStringLiteral("ORDER By codfab")});
    dm_->IBQAREP->open();
    return QStringLiteral("LISTADO DE EXISTENCIAS");
}

void TForm2::openHelp(const QString& windowsPath)
{
    const QString path = settings::mapWindowsPath(windowsPath);
    // The file is opened by its mapped path, but the warning names the Windows path that was asked
    // for.
    if (!open_(path))
        ui::DialogService::instance().warning(this, QStringLiteral("No se pudo abrir el archivo de ayuda %1.")
                                                        .arg(windowsPath), applicationTitle());
}

void TForm2::showAbout()
{
    // A registered about box is reused; otherwise a temporary one lives just for this call.
    if (auto* about = windows().find<TFabout>(QStringLiteral("TFabout"))) {
        ui::DialogService::instance().execDialog(about);
        return;
    }
    TFabout about(this);
    ui::DialogService::instance().execDialog(&about);
}

void TForm2::quit()
{
    // Pending work is committed before the window closes; without a data module there is nothing
    // to commit.
    if (dm_)
        dm_->commitOnExit();
    close();
}

} // namespace backoffice
