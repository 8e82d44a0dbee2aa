#pragma once
// The settings file of the export dialog and the import wizard: chosen through the dialog service,
// an INI file whose other sections are kept.

#include "settings/IniFile.h"

#include <functional>

class QWidget;

namespace backoffice {

class SettingsFile {
public:
    static void save(QWidget* parent, const std::function<void(settings::IniFile&)>& write);
    static void load(QWidget* parent, const std::function<void(const settings::IniFile&)>& read);
};

} // namespace backoffice
