#pragma once
// Set-up shared by the fixtures that run on a real database: a fresh one in a temp folder, statements
// committed on a transaction of their own, and the test doubles installed as the program-wide ones.

#include "fiscal/PrinterProvider.h"
#include "fiscal/VirtualDevice.h"
#include "schema/Schema.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace testsupport {

// A new database from the schema with the test password and admin code.
std::unique_ptr<db::Connection> createScratchDatabase(const QString& path);

// Statements on a transaction of their own, committed; a select returns its rows.
std::vector<QVariantList> rows(db::Connection& conn, const QString& sql, const QVariantMap& params = {});
void run(db::Connection& conn, const QString& sql, const QVariantMap& params = {});

// Fresh virtual printers as the provider, no Epson object held and no Bematech result left over.
fiscal::VirtualPrinters* installVirtualPrinters();
ui::ScriptedDialogService* installScriptedDialogs();
ui::FixedClock* installFixedClock(const QDateTime& now);

// Fresh printers and dialogs again, so nothing a test scripted leaks into the next one.
void restorePrintersAndDialogs();

// The virtual printer that printer kind `kind` of the till drives; none for the plain printer (2).
fiscal::VirtualDevice* device(fiscal::VirtualPrinters& printers, int kind);
std::size_t journalMark(const fiscal::VirtualDevice* device); // the entries journalled so far
// What was sent to the device since `from` entries of its journal, reads left out: each call as the
// journal renders it, or only its name (" !" after one that failed).
QStringList sentSince(const fiscal::VirtualDevice* device, std::size_t from);
QStringList sentNamesSince(const fiscal::VirtualDevice* device, std::size_t from);

// The texts of the messages shown so far.
QStringList messages(const ui::ScriptedDialogService& dialogs);

// The private Firebird server that a CTest fixture (scripts/fbserver.sh) started on loopback.
struct LoopbackServer {
    QString folder;
    QString port;
    QString password; // SYSDBA's, written by the fixture
    // "127.0.0.1/port:folder/fileName", with no file of that name left from an earlier run.
    QString freshDatabase(const QString& fileName) const;
};
// False when the fixture has not run (the test was not started through ctest).
bool loopbackServer(const QString& folder, const QString& port, LoopbackServer& server);

} // namespace testsupport
