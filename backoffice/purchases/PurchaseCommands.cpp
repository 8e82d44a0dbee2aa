/*
 * Ties the main window's purchase entries to the windows they open and passes invoices and
 * supplier names between those windows through callbacks. The query window is reused when main
 * already has one, while an order or an invoice gets a new window at each press. The payments
 * window is looked up by name at each use and used at once, so it has to be registered before a
 * callback needs it.
 */
#include "PurchaseCommands.h"

#include "ui/ShowWindow.h"

#include "ErrorDictionary.h"
#include "TCCompras.h"
#include "TFCompras.h"
#include "TFOCompras.h"
#include "TFseorden.h"
#include "TFprov.h"
#include "TForm2.h"
#include "TPPro.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/FinderEdit.h"
#include "data/TableDataset.h"

#include <QPushButton>

namespace backoffice {

namespace {
const QString kPurchases = QStringLiteral("&Compras");

void openSuppliers(Tdm& dm)
{
    // The session is started before the dataset is opened. A dataset that is already open is left
    // alone, so each command can call this first.
    dm.startIfInactive();
    if (!dm.IBprov->active())
        dm.IBprov->open();
}

TPPro* payments()
{
    return windows().find<TPPro>(QStringLiteral("TPPro"));
}

void showPayments(qint64 invoice)
{
    TPPro* p = payments();
    // The invoice is set before the click, so the button's handler finds it in place.
    p->setInvoice(invoice);
    ui::showWindow(p);
    p->Btn_DetPagos->click();
}
} // namespace

void openPurchaseQuery(TForm2& main, Tdm& dm)
{
    guarded(&main, [&] {
        // The window is created with main as its parent, which is what lets this search find it
        // next time.
        auto* query = main.findChild<TCCompras*>();
        if (!query) {
            query = onDemand(new TCCompras(dm, &main));
            query->setInvoiceFollower([](qint64 invoice) { payments()->setInvoice(invoice); });
            query->setPaymentsOpener(&showPayments);
            // The constructor has already run its first invoiceMoved, before there was a follower,
            // so the starting invoice is handed over here; 0 means none.
            payments()->setInvoice(query->Tcompras->isEmpty() ? 0 : query->Tcompras->asInt(QStringLiteral("ID")));
        }
        ui::showWindow(query);
    });
}

void setPurchaseCommands(TForm2& main, Tdm& dm, TFprov& suppliers)
{
    suppliers.setPaymentsOpener([] { ui::showWindow(payments()); });
    suppliers.setSupplierTarget([&main](const QString& name) {
        // The name goes to an invoice window found under main; with none there it is dropped.
        if (auto* purchase = main.findChild<TFCompras*>())
            purchase->np->setText(name);
    });
    main.setAction(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Proveedores"), [&main, &dm, &suppliers] {
        guarded(&main, [&] {
            openSuppliers(dm);
            ui::showWindow(&suppliers);
        });
    });
    main.setAction(kPurchases, QStringLiteral("&Orden compra"), [&main, &dm] {
        guarded(&main, [&] {
            openSuppliers(dm);
            auto* order = onDemand(new TFOCompras(dm, &main));
            order->setPrintOpener([] { ui::showWindow(windows().find<TFseorden>(QStringLiteral("TFseorden"))); });
            ui::showWindow(order);
        });
    });
    main.setAction(kPurchases, QStringLiteral("Co&nsultar"), [&main, &dm] { openPurchaseQuery(main, dm); });
    main.setAction(kPurchases, QStringLiteral("Cargar &Factura"), [&main, &dm] {
        guarded(&main, [&] {
            auto* articles = windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
            openSuppliers(dm);
            // The invoice window works on the article window's own dataset, so that one must be
            // open before it is handed over.
            if (!articles->IBArticulos->active())
                articles->IBArticulos->open();
            auto* purchase = onDemand(new TFCompras(dm, *articles->IBArticulos, &main));
            purchase->setOpeners([&main, &dm] { openPurchaseQuery(main, dm); }, [] { ui::showWindow(payments()); });
            ui::showWindow(purchase);
        });
    });
}

} // namespace backoffice
