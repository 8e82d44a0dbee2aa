#include "settings/SettingsStore.h"

#include "settings/IniFile.h"

#include <QSettings>

#include <vector>

namespace settings {

namespace {

// A registry key: Qt's native settings of (organization, application).
class RegistryKeyStore : public SettingsStore {
public:
    RegistryKeyStore(const QString& organization, const QString& application)
        : settings_(QSettings::NativeFormat, QSettings::UserScope, organization, application)
    {
    }

    std::optional<QString> value(const QString& name) const override
    {
        if (!settings_.contains(name))
            return std::nullopt;
        const QVariant v = settings_.value(name);
        // Only strings are written here; a list is what the native format makes of a hand-typed comma.
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", "));
        return v.toString();
    }
    void setValue(const QString& name, const QString& value) override { settings_.setValue(name, value); }
    void remove(const QString& name) override { settings_.remove(name); }
    QStringList names() const override { return settings_.childKeys(); }
    void sync() override { settings_.sync(); }

private:
    mutable QSettings settings_;
};

// One section of an INI file. Reads the file once; changes are written to it on sync(), applied to
// what the file holds by then so that other sections and other writers' values survive.
class IniSectionStore : public SettingsStore {
public:
    IniSectionStore(const QString& path, const QString& section) : file_(path), section_(section)
    {
        file_.load();
    }
    ~IniSectionStore() override { sync(); }

    std::optional<QString> value(const QString& name) const override { return file_.value(section_, name); }
    void setValue(const QString& name, const QString& value) override
    {
        file_.setValue(section_, name, value);
        pending_.emplace_back(name, value);
    }
    void remove(const QString& name) override
    {
        file_.remove(section_, name);
        pending_.emplace_back(name, std::nullopt);
    }
    QStringList names() const override { return file_.names(section_); }
    void sync() override
    {
        if (pending_.empty())
            return;
        IniFile current(file_.path());
        current.load();
        for (const auto& [name, value] : pending_) {
            if (value)
                current.setValue(section_, name, *value);
            else
                current.remove(section_, name);
        }
        if (current.save()) {
            pending_.clear();
            file_ = current;
        }
    }

private:
    IniFile file_;
    QString section_;
    std::vector<std::pair<QString, std::optional<QString>>> pending_;
};

} // namespace

std::shared_ptr<SettingsStore> SettingsStore::registryKey(const QString& key)
{
    QStringList parts = QString(key).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString application = parts.isEmpty() ? QStringLiteral("Config") : parts.takeLast();
    const QString organization = parts.isEmpty() ? application : parts.takeLast();
    return std::make_shared<RegistryKeyStore>(organization, application);
}

std::shared_ptr<SettingsStore> SettingsStore::iniSection(const QString& path, const QString& section)
{
    return std::make_shared<IniSectionStore>(path, section);
}

} // namespace settings
