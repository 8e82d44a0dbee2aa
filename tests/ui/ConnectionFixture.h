#pragma once
// Connection tests: drives in a temporary folder, a registry key of the test's own, scripted dialogs,
// and real embedded databases created where a drive path points.

#include "connection/ConnectionSettings.h"
#include "settings/SettingsStore.h"
#include "settings/WinPath.h"
#include "ui/DialogService.h"

#include "db/Database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

class ConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(drives.isValid());
        qputenv("TARVENHOLM_DRIVES", drives.path().toLocal8Bit());
        auto scripted = std::make_unique<ui::ScriptedDialogService>();
        dialogs = scripted.get();
        ui::DialogService::setInstance(std::move(scripted));
        auto s = store();
        for (const QString& name : s->names())
            s->remove(name);
        s->sync();
    }
    void TearDown() override
    {
        ui::DialogService::setInstance(nullptr);
        qputenv("TARVENHOLM_DRIVES", savedDrives);
    }

    std::shared_ptr<settings::SettingsStore> store() const { return settings::SettingsStore::registryKey(key); }

    // An empty database at the place a Windows path maps to; returns the real path.
    QString createDatabase(const QString& windowsPath)
    {
        const QString real = settings::mapWindowsPath(windowsPath);
        QDir().mkpath(QFileInfo(real).absolutePath());
        db::ConnectParams p;
        p.database = real;
        db::Connection::create(p)->detach();
        return real;
    }

    QTemporaryDir drives;
    QByteArray savedDrives = qgetenv("TARVENHOLM_DRIVES");
    ui::ScriptedDialogService* dialogs = nullptr;
    QString key = QStringLiteral("\\Software\\SolmarinTest\\")
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
};
