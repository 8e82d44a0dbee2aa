#include "TestSupport.h"

#include "fiscal/Bematech.h"
#include "printers/EpsonObject.h"

namespace testsupport {

std::unique_ptr<db::Connection> createScratchDatabase(const QString& path)
{
    schema::CreateOptions options;
    options.database = path;
    options.password = QStringLiteral("masterkey");
    options.adminCode = QStringLiteral("Caja-prueba1");
    return schema::createDatabase(options);
}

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

} // namespace testsupport
