/*
 * Switches the host connection to a path and remembers the outcome. Both public calls end in open
 * unless the path is already connected; activate also holds back a path that was just refused. The
 * remembered paths steer the next call, so open updates them on success and on failure.
 */
#include "DatabaseOpener.h"

#include "connection/ConnectionSettings.h"
#include "connection/ProtectedPassword.h"

namespace basic {

DatabaseOpener::DatabaseOpener(connection::HostDatabase& host, std::shared_ptr<settings::SettingsStore> store)
    : host_(host)
    , store_(store ? std::move(store) : connection::configStore())
{
}

QString DatabaseOpener::failureMessage()
{
    return QStringLiteral("No se encontró la base de datos.\nVerifique que la ruta sea correcta.\n"
                          " Y que tenga conexión al servidor.");
}

QStringList DatabaseOpener::loginParams(const settings::SettingsStore& store)
{
    const QString user = store.value(QString::fromLatin1(connection::value::user)).value_or(connection::defaultUser());
    QString password = connection::defaultPassword();
    // The default password serves only when none is stored.
    if (const auto stored = store.value(QString::fromLatin1(connection::value::password)))
        password = connection::revealPassword(*stored).value_or(QString()); // a key that does not open it: no password
    return {QStringLiteral("user_name=") + user, QStringLiteral("password=") + password};
}

DatabaseOpener::Result DatabaseOpener::activate(const QString& path)
{
    if (host_.connected() && path == opened_)
        return Result::AlreadyOpen;
    // Applies only while disconnected: after B is refused, activating with B is skipped, but
    // typing A again opens A.
    if (!host_.connected() && hasRefused_ && path == refused_)
        return Result::Skipped;
    return open(path);
}

DatabaseOpener::Result DatabaseOpener::connectTo(const QString& path)
{
    if (host_.connected() && path == opened_)
        return Result::AlreadyOpen;
    return open(path);
}

DatabaseOpener::Result DatabaseOpener::open(const QString& path)
{
    try {
        host_.disconnect(); // commits what the other database still had pending
        opened_.clear();
        host_.setDatabaseName(path);
        host_.setParams(loginParams(*store_));
        host_.connect();
        host_.startTransaction();
    } catch (const db::DbError&) {
        // A failed attempt may leave the host half set up, so it is disconnected again; a second
        // error must not hide the Failed result.
        try {
            host_.disconnect();
        } catch (const db::DbError&) {
        }
        refused_ = path;
        // The flag tells a refused empty path from no refusal yet.
        hasRefused_ = true;
        return Result::Failed;
    }
    opened_ = path;
    hasRefused_ = false;
    return Result::Connected;
}

} // namespace basic
