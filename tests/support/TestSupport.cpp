/*
 * Gives database and printer tests their common ground. One part creates databases and runs
 * statements, each in its own transaction. Another swaps the program-wide printers, dialogs and
 * clock for doubles and hands back a plain pointer for scripting them. The journal helpers work in
 * pairs: take a mark, run the code under test, then ask what was sent since that mark.
 */
#include "TestSupport.h"

#include "fiscal/Bematech.h"
#include "fiscal/VirtualBematech.h"
#include "fiscal/VirtualEpson.h"
#include "fiscal/VirtualOstrak.h"
#include "printers/EpsonObject.h"

#include <QDir>
#include <QFile>

namespace testsupport {

std::unique_ptr<db::Connection> createScratchDatabase(const QString& path)
{
    schema::CreateOptions options;
    options.database = path;
    options.password = QStringLiteral("masterkey");
    options.adminCode = QStringLiteral("Caja-prueba1");
    return schema::createDatabase(options);
}

// Rows are fetched only when the text starts with "select", so a statement starting with "with"
// runs but returns an empty list. The commit comes after the last fetch.
std::vector<QVariantList> rows(db::Connection& conn, const QString& sql, const QVariantMap& params)
{
    db::Transaction t(conn, db::LockWait::Wait);
    db::Query q(t, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.exec();
    std::vector<QVariantList> out;
    const bool select = sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive);
    while (select && q.next()) {
        QVariantList row;
        for (int i = 0; i < q.columnCount(); ++i)
            row << q.value(i);
        out.push_back(row);
    }
    t.commit();
    return out;
}

void run(db::Connection& conn, const QString& sql, const QVariantMap& params) { rows(conn, sql, params); }

// The provider owns the printers, so the returned pointer is valid only until another provider is
// installed. The same holds for the dialogs and clock below.
fiscal::VirtualPrinters* installVirtualPrinters()
{
    auto provider = std::make_unique<fiscal::VirtualPrinters>();
    auto* printers = provider.get();
    fiscal::PrinterProvider::setInstance(std::move(provider));
    printers::ImpresoraEpson().release();
    fiscal::RetornoBematech = 0;
    return printers;
}

ui::ScriptedDialogService* installScriptedDialogs()
{
    auto scripted = std::make_unique<ui::ScriptedDialogService>();
    auto* dialogs = scripted.get();
    ui::DialogService::setInstance(std::move(scripted));
    return dialogs;
}

ui::FixedClock* installFixedClock(const QDateTime& now)
{
    auto c = std::make_unique<ui::FixedClock>(now);
    auto* clock = c.get();
    ui::Clock::setInstance(std::move(c));
    return clock;
}

void restorePrintersAndDialogs()
{
    printers::ImpresoraEpson().release();
    fiscal::PrinterProvider::setInstance(std::make_unique<fiscal::VirtualPrinters>());
    ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
}

// Kinds 0, 3 and 5 share one virtual device and therefore one journal. Unknown kinds give null,
// like 2, and the journal helpers accept that.
fiscal::VirtualDevice* device(fiscal::VirtualPrinters& printers, int kind)
{
    switch (kind) {
    case 0:
    case 3:
    case 5: return &printers.virtualOstrak();
    case 1: return &printers.virtualEpson();
    case 4: return &printers.virtualBematech();
    default: return nullptr;
    }
}

std::size_t journalMark(const fiscal::VirtualDevice* device)
{
    return device ? device->journal().entries().size() : 0;
}

namespace {
// The mark counts reads too, so they are skipped here and not when marking. With a mark of 3 and 5
// entries, entries 3 and 4 are looked at. A null device gives an empty list.
template <class Render>
QStringList sent(const fiscal::VirtualDevice* device, std::size_t from, Render render)
{
    QStringList out;
    if (!device)
        return out;
    const auto& entries = device->journal().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].kind != fiscal::CallKind::Get)
            out << render(entries[i]);
    return out;
}
} // namespace

QStringList sentSince(const fiscal::VirtualDevice* device, std::size_t from)
{
    return sent(device, from, [](const fiscal::JournalEntry& e) { return e.text(); });
}

QStringList sentNamesSince(const fiscal::VirtualDevice* device, std::size_t from)
{
    return sent(device, from, [](const fiscal::JournalEntry& e) {
        return e.name + (e.failed ? QStringLiteral(" !") : QString());
    });
}

QStringList messages(const ui::ScriptedDialogService& dialogs)
{
    QStringList out;
    for (const auto& m : dialogs.shown)
        out << m.text;
    return out;
}

// Deletes the file directly on disk, so the server has to run on this machine, and no connection
// should still be using that database.
QString LoopbackServer::freshDatabase(const QString& fileName) const
{
    const QString file = QDir(folder).filePath(fileName);
    QFile::remove(file);
    return QStringLiteral("127.0.0.1/%1:%2").arg(port, file);
}

// On false, server is left untouched. The password is trimmed because a line end in the file would
// otherwise become part of it.
bool loopbackServer(const QString& folder, const QString& port, LoopbackServer& server)
{
    QFile secret(QDir(folder).filePath(QStringLiteral("SYSDBA.password")));
    if (!secret.open(QIODevice::ReadOnly))
        return false;
    server = LoopbackServer{folder, port, QString::fromLatin1(secret.readAll().trimmed())};
    return true;
}

} // namespace testsupport
