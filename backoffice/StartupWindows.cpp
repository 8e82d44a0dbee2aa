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

#include "TFIVAIB.h"
#include "TFSUBrubros1.h"
#include "TFcomision.h"
#include "TFconfirm.h"
#include "TFestxart.h"
#include "TFinfocli.h"
#include "TFresumen.h"
#include "TQRStock3.h"
#include "TQRcomi.h"
#include "TQRinfocli.h"
#include "TVtadiaria.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "TFabout.h"
#include "TFdi.h"
#include "TFexp_imp.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "Tdm.h"

namespace backoffice {

namespace {
const QString kSystemTables = QStringLiteral("&Tablas del sistema");
const QString kReports = QStringLiteral("&Informes");
const QString kSales = QStringLiteral("&Ventas");

// A report previewed in the program's preview window.
QObject* previewedReport(report::Report* report)
{
    TfrmPreview::useFor(*report);
    return report;
}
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
        {"TFconfirm", [](TForm2& main, Tdm& dm) { return new TFconfirm(dm, &main); }},
        {"TFprov", {}},
        {"TFACLI", {}},
        {"TFabout", [](TForm2& main, Tdm&) { return new TFabout(&main); }},
        {"TQRStock", {}},
        {"TFdi", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFdi(dm, &main), kSystemTables, QStringLiteral("&Datos iniciales"));
         }},
        {"TFrubros", {}},
        {"TFcompara", {}},
        {"TFrepPresup", {}},
        {"TFseorden", {}},
        {"TFseorden1", {}},
        {"TFsp", {}},
        {"TFmarcas", {}},
        {"TQRproveedor", {}},
        {"TQRRubros", {}},
        {"TFSUBrubros1", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFSUBrubros1(dm, &main), kSystemTables, QStringLiteral("S&Ub rubros"));
         }},
        {"TFSUBrubros2", {}},
        {"TFresumen", [](TForm2& main, Tdm& dm) -> QObject* {
             // Made anew for each use: only its button is set here.
             main.setAction(kSales, QStringLiteral("&Resúmen de comprobantes (CAJA)"), [&main, &dm] {
                 onDemand(new TFresumen(dm, &main))->show();
             });
             return nullptr;
         }},
        {"TFexp_imp", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFexp_imp(dm, &main), QStringLiteral("&Utilidades"), QStringLiteral("&Exportar/Importar"));
         }},
        {"TWArticulos", {}},
        {"TPPro", {}},
        {"TQRStock1", {}},
        {"TFrepPAGOS", {}},
        {"TFsel_listas", {}},
        {"TFEstad", {}},
        {"TFreporden", {}},
        {"TFsinfinder", {}},
        {"TFsel_listas_catalogo", {}},
        {"TFsel_barcode", {}},
        {"TQRStock00", {}},
        {"TFiltro", {}},
        {"TFctacte", {}},
        {"TrepMARCADOS", {}},
        {"TFSPROV", {}},
        {"TFselecProv", {}},
        {"TFcomision", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFcomision(dm, &main), kSales, QStringLiteral("Vent&as por Vendedor"));
         }},
        {"TQRcomi", [](TForm2& main, Tdm&) { return previewedReport(new TQRcomi(&main)); }},
        {"TFsinfinder1", {}},
        {"TFSFALTAN", {}},
        {"TQRSTOCK2", {}},
        {"TFestxart", [](TForm2& main, Tdm& dm) { return new TFestxart(dm, &main); }},
        {"TFzona", {}},
        {"TVtadiaria", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TVtadiaria(dm, &main), kSales, QStringLiteral("Ventas Diarias"));
         }},
        {"TQRStock3", [](TForm2& main, Tdm&) { return previewedReport(new TQRStock3(&main)); }},
        {"TFCOMBO", {}},
        {"TFbuscar", {}},
        {"TFofer", {}},
        {"TQROfer1", {}},
        {"TQROfer_media", {}},
        {"TQRinfocli", [](TForm2& main, Tdm&) { return previewedReport(new TQRinfocli(&main)); }},
        {"TFkardex", {}},
        {"TFormapago", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFormapago(dm, &main), kSystemTables, QStringLiteral("&Formas de pago"));
         }},
        {"TQRKardex", {}},
        {"TQRrollos", {}},
        {"TFinfocli", [](TForm2& main, Tdm& dm) {
             return shownByButton(main, new TFinfocli(dm, &main), kReports, QStringLiteral("&Clientes"));
         }},
        {"TFinfoprov", {}},
        {"TQRinfoprov", {}},
        {"TQR_env", {}},
        {"TQRStock0", {}},
        {"TFpagoscc", {}},
        {"TFpartidas", {}},
        {"TFIVAIB", [](TForm2& main, Tdm& dm) { return new TFIVAIB(dm, &main); }},
        {"TFgrupo", {}},
        {"TFgrilla", {}},
        {"TFIngPago", {}},
        {"TCargaRap", {}},
        {"TFnuevoart", {}},
        {"TFpremios", {}},
        {"TFPRESUPU", {}},
    };
    return table;
}

} // namespace backoffice
