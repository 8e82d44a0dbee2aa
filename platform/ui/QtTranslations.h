#pragma once
// Qt's own texts (standard buttons, file and print dialogs, edit menus) in Spanish, from the
// translations Qt installs (Debian: qt6-translations-l10n). Every program installs them at start-up.

class QTranslator;

namespace ui {

// Installs them in the application, once; the translator (owned by the application), or null when
// the files are missing and Qt's texts stay English.
QTranslator* installQtTranslations();

} // namespace ui
