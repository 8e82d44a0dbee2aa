#include "VentanasIniciales.h"

#include "TFSUBrubros1.h"
#include "TFdi.h"
#include "TForm2.h"
#include "TFormapago.h"
#include "Tdm.h"
#include "Ventanas.h"

namespace backoffice {

namespace {

// The button shows the window (created once at start-up, hidden between uses).
template <class W>
QObject* crear(QWidget* principal, const QString& boton)
{
    auto* window = new W(*dm(), principal);
    if (auto* form = qobject_cast<TForm2*>(principal))
        form->setAccion(QStringLiteral("&Tablas del sistema"), boton, [window] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    return window;
}

} // namespace

void registrarVentanasIniciales()
{
    setFabrica(QStringLiteral("TFdi"), [](QWidget* p) { return crear<TFdi>(p, QStringLiteral("&Datos iniciales")); });
    setFabrica(QStringLiteral("TFSUBrubros1"), [](QWidget* p) { return crear<TFSUBrubros1>(p, QStringLiteral("S&Ub rubros")); });
    setFabrica(QStringLiteral("TFormapago"), [](QWidget* p) { return crear<TFormapago>(p, QStringLiteral("&Formas de pago")); });
}

namespace {
// The program links this library whole, so the start-up always finds these windows.
[[maybe_unused]] const bool registrado = registrarModulo([](TForm2&, Tdm&) { registrarVentanasIniciales(); });
} // namespace

} // namespace backoffice
