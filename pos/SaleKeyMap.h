#pragma once
// The sale screen's key map in one table. A key goes first to a menu shortcut (pop-up or main menu),
// else to the form's FormKeyDown, then to the focused control; a key the form ran a step for goes no
// further, so one press runs one step. Button and
// label keys are their captions' mnemonics. An entry without an action belongs to a window or step
// that is not built yet: its menu entry or button stays disabled and the key does nothing.

#include <QKeySequence>
#include <QString>

#include <vector>

namespace pos {

class TForm1;

enum class KeyTaker {
    PopupMenu,   // an entry of PopupMenu1, active on the whole form
    MainMenu,    // an (invisible) entry of MainMenu1
    FormKeyDown, // the form's key preview
    Button,      // a button's mnemonic
    Label,       // a label's mnemonic, focusing its buddy
    Control,     // the named control's own key handler
};

struct KeyEntry {
    QKeySequence key;
    KeyTaker taker;
    const char* name;    // menu entry, button, label or control
    const char* caption; // menu entry caption; empty for the others
    void (TForm1::*action)();
    bool inert = false;  // taken, but no action is bound to it
    // Only while the named widgets have the focus (the Delete key: the grids, never an edit field).
    const char* onlyIn = nullptr;

    bool bound() const { return action != nullptr || inert; }
};

class SaleKeyMap {
public:
    static const std::vector<KeyEntry>& entries();

    // The FormKeyDown entry for a key press; null when the form does nothing with it.
    static const KeyEntry* formKey(int key, Qt::KeyboardModifiers modifiers);
    // The bound menu entry (pop-up or main menu) of a key; null when no menu takes it.
    static const KeyEntry* menuKey(int key, Qt::KeyboardModifiers modifiers);
    // The entry a control handles itself.
    static const KeyEntry* controlKey(const QString& control, int key, Qt::KeyboardModifiers modifiers);
    static const KeyEntry* byName(const QString& name);
};

} // namespace pos
