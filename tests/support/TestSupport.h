#pragma once
// Set-up shared by the fixtures that run on a real database: a fresh one in a temp folder, statements
// committed on a transaction of their own, and the test doubles installed as the program-wide ones.

#include "fiscal/PrinterProvider.h"
#include "schema/Schema.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateTime>
#include <QString>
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

} // namespace testsupport
