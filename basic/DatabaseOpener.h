#pragma once
// How Tessaly reaches its database: the path typed in the main window, user and password from the
// stored connection settings (only read). A path that could not be opened is not tried again on
// activation until it is changed; the connect button always tries.

#include "connection/HostDatabase.h"
#include "settings/SettingsStore.h"

#include <memory>

namespace basic {

class DatabaseOpener {
public:
    enum class Result { Connected, AlreadyOpen, Skipped, Failed };

    DatabaseOpener(connection::HostDatabase& host, std::shared_ptr<settings::SettingsStore> store);

    // Activation: connects when the path differs from the one open or last refused.
    Result activate(const QString& path);
    // Connect button: connects again unless already open on that path.
    Result connectTo(const QString& path);

    const QString& openedPath() const { return opened_; }

    static QString failureMessage();
    // "user_name=..." and "password=..." from the connection settings and their defaults.
    static QStringList loginParams(const settings::SettingsStore& store);

private:
    Result open(const QString& path);

    connection::HostDatabase& host_;
    std::shared_ptr<settings::SettingsStore> store_;
    QString opened_;
    QString refused_;
    bool hasRefused_ = false;
};

} // namespace basic
