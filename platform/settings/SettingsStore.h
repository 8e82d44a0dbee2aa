#pragma once
// A flat set of string values: a registry key (Qt native settings, organization and application taken
// from the key's last two names) or one section of an INI file.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace settings {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& name) const = 0;
    virtual void setValue(const QString& name, const QString& value) = 0;
    virtual void remove(const QString& name) = 0;
    virtual QStringList names() const = 0;
    virtual void sync() = 0;

    // "\Software\Solmarin\Config" -> QSettings("Solmarin", "Config").
    static std::shared_ptr<SettingsStore> registryKey(const QString& key);
    // A section of an INI file; the path is a real (already mapped) path.
    static std::shared_ptr<SettingsStore> iniSection(const QString& path, const QString& section);
};

} // namespace settings
