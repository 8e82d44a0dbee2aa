#pragma once
// Export and import settings kept in an INI file section, as the dialog's save and load buttons do.
// Loading keeps only what still fits: fields the list no longer has, and unknown formats or modes,
// are dropped for the defaults.

#include "exchange/Column.h"
#include "exchange/ExportOptions.h"
#include "exchange/ImportOptions.h"
#include "settings/IniFile.h"

#include <vector>

namespace exchange {

class ExchangeSettings {
public:
    static void saveExport(settings::IniFile& ini, const QString& section, const ExportOptions& options);
    static ExportOptions loadExport(const settings::IniFile& ini, const QString& section, const std::vector<Column>& offered);
    static void saveImport(settings::IniFile& ini, const QString& section, const ImportOptions& options);
    static ImportOptions loadImport(const settings::IniFile& ini, const QString& section, const std::vector<Column>& targets);

    static QString modeName(ImportMode mode);
    static const QStringList& modeNames(); // "Update or Insert", "Insert", "Update"
};

} // namespace exchange
