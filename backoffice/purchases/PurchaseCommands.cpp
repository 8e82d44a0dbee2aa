#include "PurchaseCommands.h"

#include "ErrorDictionary.h"
#include "TFCompras.h"
#include "TFprov.h"
#include "TPPro.h"
#include "TForm2.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/TableDataset.h"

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
} // namespace

void setPurchaseCommands(TForm2& main, Tdm& dm)
{
    main.setAction(QStringLiteral("&Tablas del sistema"), QStringLiteral("&Proveedores"), [&main, &dm] {
        guarded(&main, [&] {
            openSuppliers(dm);
            show(windows().find<TFprov>(QStringLiteral("TFprov")));
        });
    });
    main.setAction(kPurchases, QStringLiteral("Cargar &Factura"), [&main, &dm] {
        guarded(&main, [&] {
            auto* articles = windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
            openSuppliers(dm);
            if (!articles->IBArticulos->active())
                articles->IBArticulos->open();
            auto* purchase = onDemand(new TFCompras(dm, *articles->IBArticulos, &main));
            purchase->setOpeners({}, [] { show(windows().find<TPPro>(QStringLiteral("TPPro"))); });
            show(purchase);
        });
    });
}

} // namespace backoffice
