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

#include "ui/ShowWindow.h"

#include "PurchaseCommands.h"
#include "TCargaRap.h"
#include "Tdm.h"
#include "TFabout.h"
#include "TFACLI.h"
#include "TFbuscar.h"
#include "TFCOMBO.h"
#include "TFcomision.h"
#include "TFcompara.h"
#include "TFconfirm.h"
#include "TFctacte.h"
#include "TFdi.h"
#include "TFEstad.h"
#include "TFestxart.h"
#include "TFexp_imp.h"
#include "TFgrilla.h"
#include "TFgrupo.h"
#include "TFiltro.h"
#include "TFinfocli.h"
#include "TFinfoprov.h"
#include "TFIngPago.h"
#include "TFIVAIB.h"
#include "TFkardex.h"
#include "TFmarcas.h"
#include "TFofer.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "TFpagoscc.h"
#include "TFpartidas.h"
#include "TFpremios.h"
#include "TFPRESUPU.h"
#include "TFprov.h"
#include "TFrepPAGOS.h"
#include "TFresumen.h"
#include "TfrmPreview.h"
#include "TFrubros.h"
#include "TFsel_barcode.h"
#include "TFsel_listas.h"
#include "TFsel_listas_catalogo.h"
#include "TFseorden.h"
#include "TFseorden1.h"
#include "TFSFALTAN.h"
#include "TFsinfinder1.h"
#include "TFsp.h"
#include "TFSPROV.h"
#include "TFSUBrubros1.h"
#include "TPPro.h"
#include "TQRcomi.h"
#include "TQRinfocli.h"
#include "TQRinfoprov.h"
#include "TQRproveedor.h"
#include "TQRRubros.h"
#include "TQRStock.h"
#include "TQRStock3.h"
#include "TrepMARCADOS.h"
#include "TVtadiaria.h"
#include "TWArticulos.h"
#include "WindowRegistry.h"
#include "zones/TFzona.h"

namespace backoffice {

namespace {
// Page names given to setAction(), accelerator mark included. Some rows below spell "&Utilidades"
// and "&Ventas" out as literals, so a renamed page must be changed there too.
const QString kSystemTables = QStringLiteral("&Tablas del sistema");
const QString kUtilities = QStringLiteral("&Utilidades");

// Dereferences the registry's answer without a test, so it may be called only from rows placed
// after TWArticulos, or from actions that run later.
TWArticulos& articleCard() { return *windows().find<TWArticulos>(QStringLiteral("TWArticulos")); }

const QString kReports = QStringLiteral("&Informes");
const QString kSales = QStringLiteral("&Ventas");

// A report previewed in the program's preview window.
QObject* previewedReport(report::Report* report)
{
    // Sets the preview up once, when the report is created. Handing the same pointer back lets a
    // row create, prepare and return its report in one expression.
    TfrmPreview::useFor(*report);
    return report;
}

} // namespace

// Joins a window built once at start-up to a button of the main window. The window is returned so
// that a factory can end with this call and have its result registered.
QObject* shownByButton(TForm2& main, QWidget* window, const QString& page, const QString& caption)
{
    // The pointer is captured by value because the action runs long after this function has
    // returned; the window must therefore live as long as the button can be pressed.
    main.setAction(page, caption, [window] { ui::showWindow(window); });
    return window;
}

// Each row pairs the name used in windows() with the factory that builds the object. A row with {}
// keeps its place in the order but creates nothing, so find() must not be relied on for names such
// as TFrepPresup or TQRStock1.
const std::vector<StartupWindow>& startupWindows()
{
    // Built on the first call and shared afterwards. The factories capture nothing and get the
    // main window and data module as arguments, so the same table serves several start-ups;
    // Startup keeps its own copy.
    static const std::vector<StartupWindow> table = {
        {"TFconfirm", [](TForm2& main, Tdm& dm) { return new TFconfirm(dm, &main); }},
        {"TFprov", [](TForm2& main, Tdm& dm) {
             auto* suppliers = new TFprov(dm, &main);
             // The purchase commands need the suppliers window, so they are set here, once it
             // exists, and not through shownByButton().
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
             // No window exists yet, so the name is registered with a null pointer. The action
             // captures main and dm by reference; these refer to the objects Startup owns, not to
             // locals of this factory, and remain usable after it returns.
             return nullptr;
         }},
        {"TFdi", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFdi(dm, &main), kSystemTables, QStringLiteral("&Datos iniciales"));
         }},
        {"TFrubros", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFrubros(dm, &main), kSystemTables, QStringLiteral("&Rubros"));
         }},
        {"TFcompara", [](TForm2& main, Tdm& dm) { return new TFcompara(dm, &main); }},
        {"TFrepPresup", {}},
        {"TFseorden", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFseorden(dm, &main), kReports, QStringLiteral("&O. Compras"));
         }},
        {"TFseorden1", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFseorden1(dm, &main), kReports, QStringLiteral("&Presupuestos"));
         }},
        {"TFsp", [](TForm2& main, Tdm& dm) {
             // The comparison window comes from an earlier row and is dereferenced on the next
             // line, so TFcompara has to stay above TFsp.
             auto* comparison = windows().find<TFcompara>(QStringLiteral("TFcompara"));
             auto* picker = new TFsp(dm, *comparison, &main);
             // The link runs both ways: the picker received the comparison in its constructor, and
             // the comparison learns of its picker only now, since it was built first.
             comparison->setPicker(picker);
             return picker;
         }},
        {"TFmarcas", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFmarcas(dm, &main), kSystemTables, QStringLiteral("&Marcas"));
         }},
        {"TQRproveedor", [](TForm2& main, Tdm&) { return new TQRproveedor(&main); }},
        {"TQRRubros", [](TForm2& main, Tdm& dm) {
             auto* report = new TQRRubros(dm, &main);
             // "&Rubros" is also the caption of the button that opens TFrubros; only the page,
             // reports against system tables, tells the two actions apart.
             main.setAction(kReports, QStringLiteral("&Rubros"), [report] { report->showCategories(); });
             // The print command of the TFrubros window runs the same report as the menu button.
             // TFrubros must already be registered.
             windows().find<TFrubros>(QStringLiteral("TFrubros"))->setPrintAction([report] { report->showCategories(); });
             return report;
         }},
        {"TFSUBrubros1", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFSUBrubros1(dm, &main), kSystemTables, QStringLiteral("S&Ub rubros"));
         }},
        {"TFSUBrubros2", {}},
        {"TFresumen", [](TForm2& main, Tdm& dm) -> QObject* {
             // Made anew for each use: only its button is set here.
             main.setAction(kSales, QStringLiteral("&Resúmen de comprobantes (CAJA)"), [&main, &dm] {
                 // Every press constructs another TFresumen, so no state carries over from an
                 // earlier use through the window object itself.
                 onDemand(new TFresumen(dm, &main))->show();
             });
             // Null again, as for TQRStock: looking this name up in the registry does not give a
             // window.
             return nullptr;
         }},
        {"TFexp_imp", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFexp_imp(dm, &main), QStringLiteral("&Utilidades"), QStringLiteral("&Exportar/Importar"));
         }},
        {"TWArticulos", [](TForm2& main, Tdm& dm) {
             auto* articles = new TWArticulos(dm, &main);
             // Opens the card through its own showCard() and not ui::showWindow(), which is why
             // this row does not use shownByButton().
             main.setAction(kSystemTables, QStringLiteral("&Artículos"), [articles] { articles->showCard(); });
             QWidget* brands = windows().find<TFmarcas>(QStringLiteral("TFmarcas"));
             // raise() brings the brands window to the front when it is already visible behind the
             // card, where show() alone would change nothing.
             articles->setCommandAction(QStringLiteral("Buscar en marcas"), [brands] { brands->show(); brands->raise(); });

             auto* comparison = windows().find<TFcompara>(QStringLiteral("TFcompara"));
             // Ties the comparison to the card's own article dataset. It happens here because that
             // dataset does not exist until the card has been built.
             comparison->follow(*articles->IBArticulos);
             // Shared by three actions. Each stores its own copy of the lambda, which holds just
             // the window pointer, so the local variable may go out of scope.
             auto compare = [comparison] {
                 ui::showWindow(comparison);
             };
             articles->setCommandAction(QStringLiteral("Comparar Precios"), compare);
             articles->setCommandAction(QStringLiteral("Compara precios por proveedores"), compare);
             main.setAction(QStringLiteral("&Compras"), QStringLiteral("Comparar &Precios"), [articles, compare] {
                 // From the main menu the card may never have been shown, so the article dataset
                 // that the comparison follows is opened before the window appears. The two
                 // commands on the card skip this step.
                 articles->IBArticulos->open();
                 compare();
             });
             return articles;
         }},
        {"TPPro", [](TForm2& main, Tdm& dm) {
             auto* payments = new TPPro(dm, &main);
             // The payments window receives the query as a callback, so this row supplies main and
             // dm and the window needs only to call it.
             payments->setQueryOpener([&main, &dm] { openPurchaseQuery(main, dm); });
             return payments;
         }},
        {"TQRStock1", {}},
        {"TFrepPAGOS", [](TForm2& main, Tdm&) { return new TFrepPAGOS(&main); }},
        {"TFsel_listas", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFsel_listas(dm, &main), kReports, QStringLiteral("&Listas de precios"));
         }},
        {"TFEstad", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFEstad(dm, &main), QStringLiteral("&Ventas"), QStringLiteral("&Marcados"));
         }},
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
        {"TFiltro", [](TForm2& main, Tdm& dm) {
             // The filter works on objects of three earlier windows: the card's article dataset,
             // the Trubros table of TFrubros and the Tmarcas table of TFmarcas. All three rows
             // must stay above this one.
             auto* articles = windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
             auto* filter = new TFiltro(dm, *articles->IBArticulos, articles,
                 *windows().find<TFrubros>(QStringLiteral("TFrubros"))->Trubros,
                 *windows().find<TFmarcas>(QStringLiteral("TFmarcas"))->Tmarcas, &main);
             // The command is added to the article card, not the main window, so the filter is
             // opened from the articles it applies to.
             articles->setCommandAction(QStringLiteral("Filtrar Artículos"), [filter] {
                 ui::showWindow(filter);
             });
             return filter;
         }},
        {"TFctacte", [](TForm2& main, Tdm& dm) {
             // The constructor takes a reference to the TFrepPAGOS report, so that row must come
             // first and the report must outlive this window's use of it.
             return new TFctacte(dm, *windows().find<TFrepPAGOS>(QStringLiteral("TFrepPAGOS")), &main);
         }},
        {"TrepMARCADOS", [](TForm2& main, Tdm&) {
             auto* report = new TrepMARCADOS(&main);
             // TFEstad was built without its report; it gets it here, and its picker in the
             // TFSPROV row. Until both rows have run, that window is only partly connected.
             windows().find<TFEstad>(QStringLiteral("TFEstad"))->setReport(report);
             return report;
         }},
        {"TFSPROV", [](TForm2& main, Tdm& dm) {
             auto* picker = new TFSPROV(dm, &main);
             // Second half of the TFEstad wiring, which again needs that window to be registered
             // already.
             windows().find<TFEstad>(QStringLiteral("TFEstad"))->setPicker(picker);
             return picker;
         }},
        {"TFselecProv", {}},
        {"TFcomision", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFcomision(dm, &main), kSales, QStringLiteral("Vent&as por Vendedor"));
         }},
        {"TQRcomi", [](TForm2& main, Tdm&) { return previewedReport(new TQRcomi(&main)); }},
        {"TFsinfinder1", [](TForm2& main, Tdm& dm) { return new TFsinfinder1(dm, &main); }},
        {"TFSFALTAN", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFSFALTAN(dm, &main), kReports, QStringLiteral("&Faltantes"));
         }},
        {"TQRSTOCK2", {}},
        {"TFestxart", [](TForm2& main, Tdm& dm) { return new TFestxart(dm, &main); }},
        {"TFzona", [](TForm2& main, Tdm& dm) {
             auto* zones = new zones::TFzona(dm.session(), &main);
             // The table belongs to the window but is also handed to the data module under the
             // Zones key, so code holding only dm can work with it.
             dm.setWindowTable(Tdm::WindowTable::Zones, zones->tzona);
             return zones;
         }},
        {"TVtadiaria", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TVtadiaria(dm, &main), kSales, QStringLiteral("Ventas Diarias"));
         }},
        {"TQRStock3", [](TForm2& main, Tdm&) { return previewedReport(new TQRStock3(&main)); }},
        {"TFCOMBO", [](TForm2& main, Tdm& dm) {
             // Binding to the reference is enough: it names the registered card, whose DSArticulos
             // source the combos window is built on.
             TWArticulos& card = articleCard();
             auto* combos = new TFCOMBO(dm, card.DSArticulos, &main);
             card.setCommandAction(QStringLiteral("Combos"), [&dm, combos] {
                 // Pending work is committed before the combos window opens, while the transaction
                 // context is kept, so datasets that are already open need not be reopened.
                 dm.commitRetaining();
                 ui::showWindow(combos);
             });
             return combos;
         }},
        {"TFbuscar", [](TForm2& main, Tdm& dm) {
             auto* combos = windows().find<TFCOMBO>(QStringLiteral("TFCOMBO"));
             auto* picker = new TFbuscar(dm, *combos, &main);
             // As with TFsp, the picker needs the combos window to be built, so the reverse link
             // is set afterwards.
             combos->setPicker(picker);
             return picker;
         }},
        {"TFofer", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFofer(dm, &main), kUtilities, QStringLiteral("Cartel Ofertas"));
         }},
        {"TQROfer1", {}},
        {"TQROfer_media", {}},
        {"TQRinfocli", [](TForm2& main, Tdm&) { return previewedReport(new TQRinfocli(&main)); }},
        {"TFkardex", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFkardex(dm, &main), kReports, QStringLiteral("&Kardex"));
         }},
        {"TFormapago", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFormapago(dm, &main), kSystemTables, QStringLiteral("&Formas de pago"));
         }},
        {"TQRKardex", {}},
        {"TQRrollos", {}},
        {"TFinfocli", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFinfocli(dm, &main), kReports, QStringLiteral("&Clientes"));
         }},
        {"TFinfoprov", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFinfoprov(dm, &main), kReports, QStringLiteral("Prove&edores"));
         }},
        {"TQRinfoprov", [](TForm2& main, Tdm&) { return new TQRinfoprov(&main); }},
        {"TQR_env", {}},
        {"TQRStock0", {}},
        {"TFpagoscc", [](TForm2& main, Tdm&) {
             auto* account = windows().find<TFctacte>(QStringLiteral("TFctacte"));
             // Built on what account() of the TFctacte window returns and not on dm, so both
             // windows work with the same account object.
             auto* payments = new TFpagoscc(account->account(), &main);
             // Completes the pair: the account window can open its payments window only after this
             // call.
             account->setPaymentWindow(payments);
             return payments;
         }},
        {"TFpartidas", [](TForm2& main, Tdm& dm) {
             auto* batches = new TFpartidas(dm, &main);
             // Adds the command to the article card; this window has no button of its own in the
             // main window.
             articleCard().setCommandAction(QStringLiteral("&Partidas"), [batches] { ui::showWindow(batches); });
             return batches;
         }},
        {"TFIVAIB", [](TForm2& main, Tdm& dm) { return new TFIVAIB(dm, &main); }},
        {"TFgrupo", [](TForm2& main, Tdm& dm) {
             auto* groups = new TFgrupo(dm, &main);
             // Done before the button is set, so the data module already has the groups table when
             // the window can first be opened.
             dm.setWindowTable(Tdm::WindowTable::Groups, groups->Tgrupos);
             return shownByButton(main, groups, kSystemTables, QStringLiteral("A&Grupación"));
         }},
        {"TFgrilla", [](TForm2& main, Tdm&) {
             TWArticulos& card = articleCard();
             // Takes the card's DBGrid1 by reference, so this window acts on that very grid and
             // depends on the card staying alive.
             auto* columns = new TFgrilla(*card.DBGrid1, &main);
             card.setCommandAction(QStringLiteral("Configuración"), [columns] { ui::showWindow(columns); });
             return columns;
         }},
        {"TFIngPago", [](TForm2& main, Tdm& dm) { return new TFIngPago(dm, &main); }},
        {"TCargaRap", [](TForm2& main, Tdm& dm) {
             TWArticulos& card = articleCard();
             // The second argument is the name the window goes by. The TFnuevoart row creates a
             // separate object of this same class under its own name, so a change to TCargaRap
             // affects both.
             auto* quick = new TCargaRap(dm, QStringLiteral("TCargaRap"), &main);
             card.setCommandAction(QStringLiteral("Carga Rápida"), [&card, quick] {
                 // The quick-entry window is shown first; then the unfinished edit on the card is
                 // cancelled, which discards its unsaved values, and the card closes. Cancelling
                 // before close() means that the card does not close with an edit still open.
                 quick->showWindow();
                 card.IBArticulos->cancel();
                 card.close();
             });
             return quick;
         }},
        {"TFnuevoart", [](TForm2& main, Tdm& dm) { return new TCargaRap(dm, QStringLiteral("TFnuevoart"), &main); }},
        {"TFpremios", [](TForm2& main, Tdm& dm) { return new TFpremios(dm, &main); }},
        {"TFPRESUPU", [](TForm2& main, Tdm& dm) {
             auto* budget = new TFPRESUPU(dm, &main);
             auto* selection = windows().find<TFseorden1>(QStringLiteral("TFseorden1"));
             // The budget and its print selection each need the other. TFseorden1 was created many
             // rows earlier, so both links are set here, where the two windows exist.
             budget->setPrintWindow(selection);
             selection->setBudgetWindow(budget);
             // The leading space belongs to the caption string passed to setAction(), so keep it
             // when editing this line.
             return shownByButton(main, budget, kSales, QStringLiteral(" &Presupuesto"));
         }},
    };
    return table;
}

} // namespace backoffice
