/*
 * Registers a factory for each of the two label windows under its class name; running a factory
 * creates the window and ties it to its button.
 */
#include "LabelWindows.h"

#include "TFofer.h"
#include "TForm2.h"
#include "TFsel_barcode.h"
#include "Tdm.h"
#include "Ventanas.h"

namespace backoffice {

namespace {

// Created once at start-up; the button shows it again.
template <class W>
QObject* create(QWidget* principal, const QString& button)
{
    // dm() is dereferenced here, so the data module must exist before a factory runs.
    auto* window = new W(*dm(), principal);
    // Under a parent that is not a TForm2 the window is still created, but gets no button.
    if (auto* form = qobject_cast<TForm2*>(principal))
        form->setAccion(QStringLiteral("&Utilidades"), button, [window] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    return window;
}

} // namespace

void registerLabelWindows()
{
    setFabrica(QStringLiteral("TFsel_barcode"),
        [](QWidget* p) { return create<TFsel_barcode>(p, QStringLiteral("Codigos de &barras / Etiquetas")); });
    setFabrica(QStringLiteral("TFofer"), [](QWidget* p) { return create<TFofer>(p, QStringLiteral("Cartel Ofertas")); });
}

namespace {
// Initialising this constant registers the module, so no other code has to call
// registerLabelWindows() by name.
[[maybe_unused]] const bool registered = registrarModulo([](TForm2&, Tdm&) { registerLabelWindows(); });
} // namespace

} // namespace backoffice
