#include "TForm2.h"

#include "Acceso.h"
#include "ErrorDictionary.h"
#include "Imagen.h"
#include "TFabout.h"
#include "Tdm.h"
#include "Titulos.h"
#include "Ventanas.h"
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
const QString kTablas = QStringLiteral("&Tablas del sistema");
const QString kInformes = QStringLiteral("&Informes");
const QString kCompras = QStringLiteral("&Compras");
const QString kVentas = QStringLiteral("&Ventas");
const QString kUtilidades = QStringLiteral("&Utilidades");
} // namespace

TForm2::TForm2(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("ERP Quarvel - Quelmora para Tarvenholm v 11.9 - Quarvel 2013."));
    abrir_ = [](const QString& path) {
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    construir();
    // Errors are worded from the dictionary in the program's folder from now on.
    Diccionario::instance().CargarDiccionario(
        QDir(QCoreApplication::applicationDirPath()).filePath(archivoDiccionario()));
}

void TForm2::construir()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    LabFecha = new QLabel(central);
    LabFecha->setObjectName(QStringLiteral("LabFecha"));
    layout->addWidget(LabFecha);
    actualizarFecha();

    Pagina = new QTabWidget(central);
    Pagina->setObjectName(QStringLiteral("Pagina"));
    layout->addWidget(Pagina, 1);

    agregarPagina(kTablas,
        {"&Datos iniciales", "&Artículos", "C&Lientes", "&Proveedores", "&Rubros", "S&Ub rubros", "&Marcas",
         "&Formas de pago", "A&Grupación"},
        {"&Datos iniciales", "&Artículos", "C&Lientes", "&Proveedores", "&Rubros", "S&Ub rubros", "&Marcas",
         "&Formas de pago", "A&Grupación"});
    agregarPagina(kInformes,
        {"&Faltantes", "&Stock Actual", "&O. Compras", "&Presupuestos", "&Listas de precios", "Catálo&Go",
         "&Rubros", "Prove&edores", "&Kardex", "&Clientes"},
        {"&O. Compras", "&Stock Actual", "&Listas de precios", "Catálo&Go", "&Kardex", "&Rubros", "Prove&edores"});
    agregarPagina(kCompras,
        {"&Orden compra", "Cargar &Factura", "Co&nsultar", "Comparar &Precios", "&Gestión de Pagos", "&Asistente"},
        {"&Orden compra", "Comparar &Precios", "&Gestión de Pagos", "&Asistente"},
        {"&Gestión de Pagos", "&Asistente"});
    agregarPagina(kVentas,
        {"&Resúmen de comprobantes (CAJA)", " &Presupuesto", "Vent&as por Vendedor", "&Marcados",
         "Ventas Diarias", "&Transferencias"},
        {"&Resúmen de comprobantes (CAJA)", "Vent&as por Vendedor", "Ventas Diarias", "&Transferencias"},
        {"&Transferencias"});
    agregarPagina(kUtilidades,
        {"&Exportar/Importar", "&Ayuda", "Informació&n", "Codigos de &barras / Etiquetas", "Cartel Ofertas"},
        {"Codigos de &barras / Etiquetas", "&Exportar/Importar", "Cartel Ofertas"});

    Logo_distribuidor = new QLabel(central);
    Logo_distribuidor->setObjectName(QStringLiteral("Logo_distribuidor"));
    Logo_distribuidor->setAlignment(Qt::AlignCenter);
    Logo_distribuidor->setPixmap(cargarImagen(archivoLogo()));
    layout->addWidget(Logo_distribuidor);
    setCentralWidget(central);

    QMenu* ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ManualDeUsuario = ayuda->addAction(QStringLiteral("Manual de usuario"));
    ManualDeUsuario->setShortcut(Qt::Key_F1);
    Version = ayuda->addAction(QStringLiteral("Versión..."));
    Salir = ayuda->addAction(QStringLiteral("&Salir"));
    connect(ManualDeUsuario, &QAction::triggered, this, [this] { abrirAyuda(archivoAyudaAplicacion()); });
    connect(Version, &QAction::triggered, this, [this] { guarded(this, [this] { acercaDe(); }); });
    connect(Salir, &QAction::triggered, this, [this] { guarded(this, [this] { salir(); }); });

    setAccion(kUtilidades, QStringLiteral("&Ayuda"), [this] { abrirAyuda(archivoAyudaVentana()); });
    setAccion(kUtilidades, QStringLiteral("Informació&n"), [this] { acercaDe(); });
}

void TForm2::agregarPagina(const QString& page, const QStringList& captions, const QStringList& restricted,
                           const QStringList& hidden)
{
    auto* tab = new QWidget(Pagina);
    tab->setObjectName(page);
    auto* grid = new QGridLayout(tab);
    int i = 0;
    for (const QString& caption : captions) {
        auto* button = new QPushButton(caption, tab);
        button->setObjectName(QStringLiteral("Btn") + QString(caption).remove(u'&').remove(u' '));
        button->setMinimumHeight(48);
        grid->addWidget(button, i / 3, i % 3);
        ++i;
        const QString key = clave(page, caption);
        botones_.insert(key, Boton{button, restricted.contains(caption), {}});
        orden_.append(key);
        if (hidden.contains(caption))
            button->setVisible(false);
        connect(button, &QPushButton::clicked, this, [this, key] { pulsar(key); });
        actualizarBoton(botones_[key]);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    Pagina->addTab(tab, page);
}

QPushButton* TForm2::boton(const QString& page, const QString& caption) const
{
    auto it = botones_.find(clave(page, caption));
    return it == botones_.end() ? nullptr : it->button;
}

QList<QPushButton*> TForm2::botones() const
{
    QList<QPushButton*> list;
    for (const QString& key : orden_)
        list << botones_.value(key).button;
    return list;
}

void TForm2::setAccion(const QString& page, const QString& caption, std::function<void()> action)
{
    auto it = botones_.find(clave(page, caption));
    if (it == botones_.end())
        return;
    it->action = std::move(action);
    actualizarBoton(*it);
}

void TForm2::actualizarBoton(Boton& b)
{
    b.button->setEnabled(bool(b.action) && !(b.restringido && modoDeposito()));
}

void TForm2::pulsar(const QString& key)
{
    const Boton b = botones_.value(key);
    if (!b.action)
        return;
    if (b.restringido && !exigirModoCompleto(this))
        return;
    guarded(this, b.action);
}

void TForm2::ModoDeposito()
{
    activarModoDeposito();
    for (Boton& b : botones_)
        actualizarBoton(b);
}

void TForm2::mostrarPrimeraPagina()
{
    Pagina->setCurrentIndex(0);
}

void TForm2::actualizarFecha()
{
    LabFecha->setText(ui::Clock::instance().today().toString(QStringLiteral("dd/MM/yyyy")));
}

bool TForm2::FilaConArticulo(const QAbstractItemModel& lineas, int row)
{
    return !lineas.data(lineas.index(row, 10)).toString().isEmpty();
}

QString TForm2::prepararStockActual()
{
    dm_->AbrirTablas();
    dm_->IBQAREP->setSql(QStringList{QStringLiteral("SELECT * From Articulos"), QStringLiteral("Where stock>=1"),
                                     QStringLiteral("ORDER By codfab")});
    dm_->IBQAREP->open();
    return QStringLiteral("LISTADO DE EXISTENCIAS");
}

void TForm2::abrirAyuda(const QString& windowsPath)
{
    const QString path = settings::mapWindowsPath(windowsPath);
    if (!abrir_(path))
        ui::DialogService::instance().warning(this, QStringLiteral("No se pudo abrir el archivo de ayuda %1.")
                                                        .arg(windowsPath), tituloAplicacion());
}

void TForm2::acercaDe()
{
    if (auto* about = ventanas().buscar<TFabout>(QStringLiteral("TFabout"))) {
        ui::DialogService::instance().execDialog(about);
        return;
    }
    TFabout about(this);
    ui::DialogService::instance().execDialog(&about);
}

void TForm2::salir()
{
    if (dm_)
        dm_->commitSalir();
    close();
}

} // namespace backoffice
