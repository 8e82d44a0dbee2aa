/*
 * Holds the sale screen's keys in one table and finds the entry for a key press or a name. Each
 * lookup walks the table from the top, considers only the takers it is meant for and returns the
 * first match, so order matters if two such entries share a key. A lookup runs nothing: the caller
 * gets a pointer to the entry and calls its action on the form. That action can be null, for
 * entries marked inert.
 */
#include "SaleKeyMap.h"

#include "TForm1.h"

namespace pos {

namespace {

// Builds a sequence of exactly one key combination, the only kind matches() accepts.
QKeySequence seq(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}

bool matches(const QKeySequence& s, int key, Qt::KeyboardModifiers modifiers)
{
    // Only these four modifiers count. Qt marks keys of the number pad with KeypadModifier, which
    // would otherwise make the exact comparison below fail for the keypad's Enter.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // An empty sequence or one of several strokes never matches a single key press.
    if (s.count() != 1)
        return false;
    const QKeyCombination c = s[0];
    // The modifiers must be equal, not just contained: Shift+F7 opens the options and does not
    // also match the plain F7 of the scale.
    if (c.keyboardModifiers() != mods)
        return false;
    // Enter on the keypad is the same key as Return for the controls.
    const int k = key == Qt::Key_Enter ? Qt::Key_Return : key;
    // Both sides are folded to Return, so a table entry may be written with either key.
    const int ck = c.key() == Qt::Key_Enter ? Qt::Key_Return : c.key();
    return ck == k;
}

using T = KeyTaker;
using F = TForm1;


} // namespace

// The table is built at the first call and never changes, so the pointers the lookups return stay
// valid for the rest of the program.
const std::vector<KeyEntry>& SaleKeyMap::entries()
{
    // Fields in order: key, taker, name, caption, action, inert, onlyIn. A key may appear more
    // than once where something else tells the entries apart, as Return does for four controls by
    // their names. onlyIn holds widget names separated by a space.
    static const std::vector<KeyEntry> table = {
        // Keys the form sees first (key preview).
        {seq(Qt::Key_F1), T::FormKeyDown, "presupuesto", "", &F::quoteOpen},
        {seq(Qt::Key_F2), T::FormKeyDown, "Ecod", "", &F::focusCode},
        {seq(Qt::Key_F3), T::FormKeyDown, "EdCant", "", &F::focusQuantity},
        {seq(Qt::Key_F4), T::FormKeyDown, "BBuscar", "", &F::manualSale},
        {seq(Qt::Key_F7), T::FormKeyDown, "TFpesar", "", &F::scaleWindow},
        {seq(Qt::Key_F8), T::FormKeyDown, "Editpagopar", "", &F::enterCashF8},
        {seq(Qt::Key_F9), T::FormKeyDown, "BTotal", "", &F::totalStep},
        {seq(Qt::Key_F10), T::FormKeyDown, "Bfactu", "", &F::invoiceKey},
        {seq(Qt::Key_F12), T::FormKeyDown, "bticket", "", &F::ticketKey},

        // The main menu's invisible entry.
        {seq(Qt::Key_F5), T::MainMenu, "Entrega1", "Entrega", &F::enterCash},

        // Pop-up menu: shortcuts of the whole form.
        {seq(Qt::Key_F6), T::PopupMenu, "Cancelar1", "Cancelar", &F::cancelSale},
        {seq(Qt::Key_F11), T::PopupMenu, "CuentaCte1", "Cuenta Corriente", &F::accountSale},
        {seq(Qt::Key_F7, Qt::ShiftModifier), T::PopupMenu, "Opciones1", "Opciones", &F::showOptions},
        {seq(Qt::Key_F1, Qt::ControlModifier), T::PopupMenu, "Kalvo1", "Kalvo", &F::kalvo},
        {seq(Qt::Key_F2, Qt::ControlModifier), T::PopupMenu, "FacturarporcdigoBarras1",
            "Facturar por código Barras", &F::chooseBarcodeSearch},
        {seq(Qt::Key_F3, Qt::ControlModifier), T::PopupMenu, "Pendientes1", "Facturar por código Extra",
            &F::chooseExtraSearch},
        {seq(Qt::Key_F4, Qt::ControlModifier), T::PopupMenu, "Pendientes2", "Pendientes", &F::pendingSales},
        {seq(Qt::Key_F12, Qt::ControlModifier), T::PopupMenu, "RemitoOstrak1", "Documento DNFH Ostrak", &F::deliveryNote},
        {seq(Qt::Key_E, Qt::ControlModifier), T::PopupMenu, "EntregaValedeEnvases1", "Entrega Vale de Envases",
            &F::bottleVoucher},
        {seq(Qt::Key_M, Qt::ControlModifier), T::PopupMenu, "MediosdePago1", "Medios de Pago", &F::paymentMeans},
        {seq(Qt::Key_P, Qt::ControlModifier), T::PopupMenu, "Nofiscal1", "No fiscal", &F::quoteOpen},
        {seq(Qt::Key_T, Qt::ControlModifier), T::PopupMenu, "ActivarTecladoTouch1", "Activar Teclado Touch ",
            &F::showTouchKeyboard},
        {seq(Qt::Key_R, Qt::ControlModifier), T::PopupMenu, "ReImprimirUltNofiscal1", "Re-Imprimir Ult. No fiscal",
            nullptr, true},
        {seq(Qt::Key_Delete, Qt::ControlModifier), T::PopupMenu, "BorrarArticulo1", "Borrar Articulo", &F::deleteLine},
        // A typo in the code field must not wipe the sale: Delete clears the grids only from the grids.
        {seq(Qt::Key_Delete), T::PopupMenu, "Borrartodoslosarticulos1", "Borrar todos los articulos",
            &F::emptySaleGrids, false, "Grid1 MiniGrid1"},
        {seq(Qt::Key_A, Qt::ControlModifier | Qt::AltModifier), T::PopupMenu, "AbrirCajndedineroSoloFiscal1",
            "Abrir Cajón de dinero", &F::openDrawer},
        {seq(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier), T::PopupMenu, "Imprimirenimpresorfiscal1",
            "Mandar a impresor Fiscal", &F::sendToFiscalPrinter},

        // Buttons and labels by their mnemonics.
        {seq(Qt::Key_D, Qt::AltModifier), T::Button, "BDtoRec", "", &F::discountPrompt},
        {seq(Qt::Key_S, Qt::AltModifier), T::Button, "BSalir", "", &F::exitClick},
        {seq(Qt::Key_V, Qt::AltModifier), T::Button, "BFotos", "", &F::toggleFotos},
        {seq(Qt::Key_G, Qt::AltModifier), T::Label, "LabelEntrega", "", &F::focusCash},

        // The controls' own keys.
        {seq(Qt::Key_Return), T::Control, "Ecod", "", &F::codeEnter},
        {seq(Qt::Key_Return), T::Control, "Grid1", "", &F::gridEnter},
        {seq(Qt::Key_Return), T::Control, "MiniGrid1", "", &F::gridEnter},
        {seq(Qt::Key_Return), T::Control, "Editpagopar", "", &F::cashEnter},
        {seq(Qt::Key_Escape), T::Control, "En", "", nullptr, true}, // hides the cancel panel
    };
    return table;
}

// Looks at FormKeyDown entries alone: F5 gives null here, because it belongs to the main menu and
// is found by menuKey().
const KeyEntry* SaleKeyMap::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    for (const KeyEntry& e : entries())
        if (e.taker == KeyTaker::FormKeyDown && matches(e.key, key, modifiers))
            return &e;
    return nullptr;
}

const KeyEntry* SaleKeyMap::menuKey(int key, Qt::KeyboardModifiers modifiers)
{
    // bound() also lets inert entries through, so Ctrl+R returns an entry whose action is null;
    // test the action before calling it. onlyIn is not looked at here: for Delete the caller has
    // to check which widget has the focus.
    for (const KeyEntry& e : entries())
        if ((e.taker == KeyTaker::PopupMenu || e.taker == KeyTaker::MainMenu) && e.bound() && matches(e.key, key, modifiers))
            return &e;
    return nullptr;
}

// The control's name is part of the match, compared with case. Return in "Ecod" finds codeEnter
// and in "Editpagopar" cashEnter, while a control that is not in the table gives null. Escape in
// "En" finds an entry without an action.
const KeyEntry* SaleKeyMap::controlKey(const QString& control, int key, Qt::KeyboardModifiers modifiers)
{
    for (const KeyEntry& e : entries())
        if (e.taker == KeyTaker::Control && control == QLatin1String(e.name) && matches(e.key, key, modifiers))
            return &e;
    return nullptr;
}

const KeyEntry* SaleKeyMap::byName(const QString& name)
{
    // Control and FormKeyDown entries are left out because their names repeat: "Ecod" stands for
    // both F2 and its own Return key. What remains are menu entries, buttons and labels.
    for (const KeyEntry& e : entries())
        if (e.taker != KeyTaker::Control && e.taker != KeyTaker::FormKeyDown && name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

} // namespace pos
