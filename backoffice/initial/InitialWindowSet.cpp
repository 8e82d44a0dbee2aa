#include "InitialWindowSet.h"

#include "TFSUBrubros1.h"
#include "TFdi.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "Tdm.h"
#include "WindowRegistry.h"

namespace backoffice {

namespace {

// The button shows the window (created once at start-up, hidden between uses).
template <class W>
QObject* createShown(QWidget* mainWindow, const QString& button)
{
    auto* window = new W(*dm(), mainWindow);
    if (auto* form = qobject_cast<TForm2*>(mainWindow))
        form->setAction(QStringLiteral("&Tablas del sistema"), button, [window] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    return window;
}

} // namespace

void registerInitialWindows()
{
    setFactory(QStringLiteral("TFdi"), [](QWidget* p) { return createShown<TFdi>(p, QStringLiteral("&Datos iniciales")); });
    setFactory(QStringLiteral("TFSUBrubros1"), [](QWidget* p) { return createShown<TFSUBrubros1>(p, QStringLiteral("S&Ub rubros")); });
    setFactory(QStringLiteral("TFormapago"), [](QWidget* p) { return createShown<TFormapago>(p, QStringLiteral("&Formas de pago")); });
}

namespace {
// The program links this library whole, so the start-up always finds these windows.
[[maybe_unused]] const bool registered = registerModule([](TForm2&, Tdm&) { registerInitialWindows(); });
} // namespace

} // namespace backoffice
