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
#include "TFPRESUPU.h"
#include "TFSFALTAN.h"
#include "TFSUBrubros1.h"
#include "TFabout.h"
#include "TFctacte.h"
#include "TFdi.h"
#include "TFexp_imp.h"
#include "TFkardex.h"
#include "TFofer.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "TFpagoscc.h"
#include "PurchaseCommands.h"
#include "TFIngPago.h"
#include "TFprov.h"
#include "TPPro.h"
#include "TQRproveedor.h"
#include "TFpremios.h"
#include "TFrepPAGOS.h"
#include "TFsel_barcode.h"
#include "TFsel_listas.h"
#include "TFsel_listas_catalogo.h"
#include "TFseorden1.h"
#include "TQRStock.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "zones/TFzona.h"

namespace backoffice {

namespace {
const QString kSystemTables = QStringLiteral("&Tablas del sistema");
const QString kUtilities = QStringLiteral("&Utilidades");
const QString kReports = QStringLiteral("&Informes");
const QString kSales = QStringLiteral("&Ventas");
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
        {"TQRStock", [](TForm2& main, Tdm& dm) -> QObject* {
             // The list is made for each print.
             main.setAction(kReports, QStringLiteral("&Stock Actual"),
                 [&main, &dm] { TQRStock::showList(dm, main.prepareStockList()); });
             return nullptr;
         }},
        {"TFdi", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFdi(dm, &main), kSystemTables, QStringLiteral("&Datos iniciales"));
         }},
        {"TFrubros", {}},
        {"TFcompara", {}},
        {"TFrepPresup", {}},
        {"TFseorden", {}},
        {"TFseorden1", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFseorden1(dm, &main), kReports, QStringLiteral("&Presupuestos"));
         }},
        {"TFsp", {}},
        {"TFmarcas", {}},
        {"TQRproveedor", [](TForm2& main, Tdm&) { return new TQRproveedor(&main); }},
        {"TQRRubros", {}},
        {"TFSUBrubros1", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFSUBrubros1(dm, &main), kSystemTables, QStringLiteral("S&Ub rubros"));
         }},
        {"TFSUBrubros2", {}},
        {"TFresumen", {}},
        {"TFexp_imp", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFexp_imp(dm, &main), QStringLiteral("&Utilidades"), QStringLiteral("&Exportar/Importar"));
         }},
        {"TWArticulos", [](TForm2& main, Tdm& dm) {
             auto* articles = new TWArticulos(dm, &main);
             main.setAction(kSystemTables, QStringLiteral("&Artículos"), [articles] { articles->showCard(); });
             return articles;
         }},
        {"TPPro", [](TForm2& main, Tdm& dm) {
             auto* payments = new TPPro(dm, &main);
             payments->setQueryOpener([&main, &dm] { openPurchaseQuery(main, dm); });
             return payments;
         }},
        {"TQRStock1", {}},
        {"TFrepPAGOS", [](TForm2& main, Tdm&) { return new TFrepPAGOS(&main); }},
        {"TFsel_listas", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFsel_listas(dm, &main), kReports, QStringLiteral("&Listas de precios"));
         }},
        {"TFEstad", {}},
        {"TFreporden", {}},
        {"TFsinfinder", {}},
        {"TFsel_listas_catalogo", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFsel_listas_catalogo(dm, &main), kReports, QStringLiteral("Catálo&Go"));
         }},
        {"TFsel_barcode", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFsel_barcode(dm, &main), kUtilities,
                 QStringLiteral("Codigos de &barras / Etiquetas"));
         }},
        {"TQRStock00", {}},
        {"TFiltro", {}},
        {"TFctacte", [](TForm2& main, Tdm& dm) {
             return new TFctacte(dm, *windows().find<TFrepPAGOS>(QStringLiteral("TFrepPAGOS")), &main);
         }},
        {"TrepMARCADOS", {}},
        {"TFSPROV", {}},
        {"TFselecProv", {}},
        {"TFcomision", {}},
        {"TQRcomi", {}},
        {"TFsinfinder1", {}},
        {"TFSFALTAN", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFSFALTAN(dm, &main), kReports, QStringLiteral("&Faltantes"));
         }},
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
        {"TFkardex", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFkardex(dm, &main), kReports, QStringLiteral("&Kardex"));
         }},
        {"TFormapago", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFormapago(dm, &main), kSystemTables, QStringLiteral("&Formas de pago"));
         }},
        {"TQRKardex", {}},
        {"TQRrollos", {}},
        {"TFinfocli", {}},
        {"TFinfoprov", {}},
        {"TQRinfoprov", {}},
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
        {"TFPRESUPU", [](TForm2& main, Tdm& dm) {
             auto* budget = new TFPRESUPU(dm, &main);
             auto* selection = windows().find<TFseorden1>(QStringLiteral("TFseorden1"));
             budget->setPrintWindow(selection);
             selection->setBudgetWindow(budget);
             return shownByButton(main, budget, kSales, QStringLiteral(" &Presupuesto"));
         }},
    };
    return table;
}

} // namespace backoffice
