// The one table of the back office's start-up windows.
//
// A new window folder joins the program in three places:
//   1. backoffice/CMakeLists.txt: its add_subdirectory() line and its library on tv_backoffice_program;
//   2. here: its header among the includes;
//   3. here: the factory on its window's line below (the order stays as it is), which creates the
//      window and sets its buttons' actions, usually through shownByButton().
// Windows bound to another window's dataset come after that window; windows created each time their
// button is pressed are not in this table: their button's action creates them (onDemand).

#include "StartupWindows.h"

#include "TFACLI.h"
#include "TFEstad.h"
#include "TFSPROV.h"
#include "TFSUBrubros1.h"
#include "TFabout.h"
#include "TFcompara.h"
#include "TFsp.h"
#include "TFctacte.h"
#include "TFdi.h"
#include "TFofer.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "TFpagoscc.h"
#include "PurchaseCommands.h"
#include "TFIngPago.h"
#include "TFinfoprov.h"
#include "TFseorden.h"
#include "TFprov.h"
#include "TPPro.h"
#include "TQRinfoprov.h"
#include "TQRproveedor.h"
#include "TFpremios.h"
#include "TFrepPAGOS.h"
#include "TFsel_barcode.h"
#include "TWArticulos.h"
#include "TrepMARCADOS.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "zones/TFzona.h"

namespace backoffice {

namespace {
const QString kSystemTables = QStringLiteral("&Tablas del sistema");
const QString kUtilities = QStringLiteral("&Utilidades");
const QString kReports = QStringLiteral("&Informes");
} // namespace

QObject* shownByButton(TForm2& main, QWidget* window, const QString& page, const QString& caption)
{
    main.setAction(page, caption, [window] {
        window->show();
        window->raise();
        window->activateWindow();
    });
    return window;
}

const std::vector<StartupWindow>& startupWindows()
{
    static const std::vector<StartupWindow> table = {
        {"TFconfirm", {}},
        {"TFprov", [](TForm2& main, Tdm& dm) {
             auto* suppliers = new TFprov(dm, &main);
             setPurchaseCommands(main, dm, *suppliers);
             return suppliers;
         }},
        {"TFACLI", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFACLI(dm, &main), kSystemTables, QStringLiteral("C&Lientes"));
         }},
        {"TFabout", [](TForm2& main, Tdm&) { return new TFabout(&main); }},
        {"TQRStock", {}},
        {"TFdi", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFdi(dm, &main), kSystemTables, QStringLiteral("&Datos iniciales"));
         }},
        {"TFrubros", {}},
        {"TFcompara", [](TForm2& main, Tdm& dm) { return new TFcompara(dm, &main); }},
        {"TFrepPresup", {}},
        {"TFseorden", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFseorden(dm, &main), kReports, QStringLiteral("&O. Compras"));
         }},
        {"TFseorden1", {}},
        {"TFsp", [](TForm2& main, Tdm& dm) {
             auto* comparison = windows().find<TFcompara>(QStringLiteral("TFcompara"));
             auto* picker = new TFsp(dm, *comparison, &main);
             comparison->setPicker(picker);
             return picker;
         }},
        {"TFmarcas", {}},
        {"TQRproveedor", [](TForm2& main, Tdm&) { return new TQRproveedor(&main); }},
        {"TQRRubros", {}},
        {"TFSUBrubros1", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFSUBrubros1(dm, &main), kSystemTables, QStringLiteral("S&Ub rubros"));
         }},
        {"TFSUBrubros2", {}},
        {"TFresumen", {}},
        {"TFexp_imp", {}},
        {"TWArticulos", [](TForm2& main, Tdm& dm) {
             auto* articles = new TWArticulos(dm, &main);
             main.setAction(kSystemTables, QStringLiteral("&Artículos"), [articles] { articles->showCard(); });
             auto* comparison = windows().find<TFcompara>(QStringLiteral("TFcompara"));
             comparison->follow(*articles->IBArticulos);
             auto compare = [comparison] {
                 comparison->show();
                 comparison->raise();
                 comparison->activateWindow();
             };
             articles->setCommandAction(QStringLiteral("Comparar Precios"), compare);
             articles->setCommandAction(QStringLiteral("Compara precios por proveedores"), compare);
             main.setAction(QStringLiteral("&Compras"), QStringLiteral("Comparar &Precios"), [articles, compare] {
                 articles->IBArticulos->open();
                 compare();
             });
             return articles;
         }},
        {"TPPro", [](TForm2& main, Tdm& dm) {
             auto* payments = new TPPro(dm, &main);
             payments->setQueryOpener([&main, &dm] { openPurchaseQuery(main, dm); });
             return payments;
         }},
        {"TQRStock1", {}},
        {"TFrepPAGOS", [](TForm2& main, Tdm&) { return new TFrepPAGOS(&main); }},
        {"TFsel_listas", {}},
        {"TFEstad", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFEstad(dm, &main), QStringLiteral("&Ventas"), QStringLiteral("&Marcados"));
         }},
        {"TFreporden", {}},
        {"TFsinfinder", {}},
        {"TFsel_listas_catalogo", {}},
        {"TFsel_barcode", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFsel_barcode(dm, &main), kUtilities,
                 QStringLiteral("Codigos de &barras / Etiquetas"));
         }},
        {"TQRStock00", {}},
        {"TFiltro", {}},
        {"TFctacte", [](TForm2& main, Tdm& dm) {
             return new TFctacte(dm, *windows().find<TFrepPAGOS>(QStringLiteral("TFrepPAGOS")), &main);
         }},
        {"TrepMARCADOS", [](TForm2& main, Tdm&) {
             auto* report = new TrepMARCADOS(&main);
             windows().find<TFEstad>(QStringLiteral("TFEstad"))->setReport(report);
             return report;
         }},
        {"TFSPROV", [](TForm2& main, Tdm& dm) {
             auto* picker = new TFSPROV(dm, &main);
             windows().find<TFEstad>(QStringLiteral("TFEstad"))->setPicker(picker);
             return picker;
         }},
        {"TFselecProv", {}},
        {"TFcomision", {}},
        {"TQRcomi", {}},
        {"TFsinfinder1", {}},
        {"TFSFALTAN", {}},
        {"TQRSTOCK2", {}},
        {"TFestxart", {}},
        {"TFzona", [](TForm2& main, Tdm& dm) {
             auto* zones = new zones::TFzona(dm.session(), &main);
             dm.setWindowTable(Tdm::WindowTable::Zones, zones->tzona);
             return zones;
         }},
        {"TVtadiaria", {}},
        {"TQRStock3", {}},
        {"TFCOMBO", {}},
        {"TFbuscar", {}},
        {"TFofer", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFofer(dm, &main), kUtilities, QStringLiteral("Cartel Ofertas"));
         }},
        {"TQROfer1", {}},
        {"TQROfer_media", {}},
        {"TQRinfocli", {}},
        {"TFkardex", {}},
        {"TFormapago", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFormapago(dm, &main), kSystemTables, QStringLiteral("&Formas de pago"));
         }},
        {"TQRKardex", {}},
        {"TQRrollos", {}},
        {"TFinfocli", {}},
        {"TFinfoprov", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFinfoprov(dm, &main), kReports, QStringLiteral("Prove&edores"));
         }},
        {"TQRinfoprov", [](TForm2& main, Tdm&) { return new TQRinfoprov(&main); }},
        {"TQR_env", {}},
        {"TQRStock0", {}},
        {"TFpagoscc", [](TForm2& main, Tdm&) {
             auto* account = windows().find<TFctacte>(QStringLiteral("TFctacte"));
             auto* payments = new TFpagoscc(account->account(), &main);
             account->setPaymentWindow(payments);
             return payments;
         }},
        {"TFpartidas", {}},
        {"TFIVAIB", {}},
        {"TFgrupo", {}},
        {"TFgrilla", {}},
        {"TFIngPago", [](TForm2& main, Tdm& dm) { return new TFIngPago(dm, &main); }},
        {"TCargaRap", {}},
        {"TFnuevoart", {}},
        {"TFpremios", [](TForm2& main, Tdm& dm) { return new TFpremios(dm, &main); }},
        {"TFPRESUPU", {}},
    };
    return table;
}

} // namespace backoffice
