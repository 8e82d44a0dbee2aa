#include "PurchaseCommands.h"

#include "ErrorDictionary.h"
#include "TCCompras.h"
#include "TFCompras.h"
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
    dm.startIfInactive();
    if (!dm.IBprov->active())
        dm.IBprov->open();
}

void show(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

TPPro* payments()
{
    return windows().find<TPPro>(QStringLiteral("TPPro"));
}

void showPayments(qint64 invoice)
{
    TPPro* p = payments();
    p->setInvoice(invoice);
    show(p);
    p->Btn_DetPagos->click();
}
} // namespace

void openPurchaseQuery(TForm2& main, Tdm& dm)
{
    guarded(&main, [&] {
        auto* query = main.findChild<TCCompras*>();
        if (!query) {
            query = onDemand(new TCCompras(dm, &main));
            query->setInvoiceFollower([](qint64 invoice) { payments()->setInvoice(invoice); });
            query->setPaymentsOpener(&showPayments);
            payments()->setInvoice(query->Tcompras->isEmpty() ? 0 : query->Tcompras->asInt(QStringLiteral("ID")));
        }
        show(query);
    });
}

void setPurchaseCommands(TForm2& main, Tdm& dm, TFprov& suppliers)
{
    suppliers.setPaymentsOpener([] { show(payments()); });
    suppliers.setSupplierTarget([&main](const QString& name) {
        if (auto* purchase = main.findChild<TFCompras*>())
            purchase->np->setText(name);
    });
    main.setAction(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Proveedores"), [&main, &dm, &suppliers] {
        guarded(&main, [&] {
            openSuppliers(dm);
            show(&suppliers);
        });
    });
    main.setAction(kPurchases, QStringLiteral("Co&nsultar"), [&main, &dm] { openPurchaseQuery(main, dm); });
    main.setAction(kPurchases, QStringLiteral("Cargar &Factura"), [&main, &dm] {
        guarded(&main, [&] {
            auto* articles = windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
            openSuppliers(dm);
            if (!articles->IBArticulos->active())
                articles->IBArticulos->open();
            auto* purchase = onDemand(new TFCompras(dm, *articles->IBArticulos, &main));
            purchase->setOpeners([&main, &dm] { openPurchaseQuery(main, dm); }, [] { show(payments()); });
            show(purchase);
        });
    });
}

} // namespace backoffice
