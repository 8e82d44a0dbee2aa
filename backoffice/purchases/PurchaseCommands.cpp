#include "PurchaseCommands.h"

#include "ErrorDictionary.h"
#include "TFCompras.h"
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
    main.setAction(kPurchases, QStringLiteral("Cargar &Factura"), [&main, &dm] {
        guarded(&main, [&] {
            auto* articles = windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
            openSuppliers(dm);
            if (!articles->IBArticulos->active())
                articles->IBArticulos->open();
            auto* purchase = onDemand(new TFCompras(dm, *articles->IBArticulos, &main));
            purchase->setObjectName(QStringLiteral("FCompras"));
            show(purchase);
        });
    });
}

} // namespace backoffice
