#pragma once
// A fresh database at the default "C:\Tarvenholm\fac.gdb" of a temporary drive folder, connection
// settings in a temporary INI store, scripted dialogs; Tessaly started on it as its main does.

#include "TFbuscar2.h"
#include "TestSupport.h"
#include "TessalyProgram.h"
#include "settings/WinPath.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

class TessalyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TARVENHOLM_DRIVES", dir.filePath(QStringLiteral("drives")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("registry")));
        QDir().mkpath(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm")));
        dbPath = settings::installFolder() + QStringLiteral("/fac.gdb");
        other = testsupport::createScratchDatabase(dbPath);
        store = settings::SettingsStore::iniSection(dir.filePath(QStringLiteral("config.ini")), QStringLiteral("Config"));
        dialogs = testsupport::installScriptedDialogs();
    }

    void TearDown() override
    {
        program.reset();
        other.reset();
        testsupport::installScriptedDialogs();
    }

    void start()
    {
        program = std::make_unique<basic::TessalyProgram>(store);
        main().show();
    }

    // The window's activation, as the window system sends it.
    void activate()
    {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&main(), &e);
    }

    basic::TFbuscar2& main() { return *program->Fbuscar2; }
    data::TableDataset& articles() { return *main().articles().IBTable1; }

    std::vector<QVariantList> committed(const QString& sql) { return testsupport::rows(*other, sql); }
    void seed(const QString& sql) { testsupport::run(*other, sql); }

    QTemporaryDir dir;
    QString dbPath;
    std::unique_ptr<db::Connection> other; // another computer's view of the database
    std::shared_ptr<settings::SettingsStore> store;
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<basic::TessalyProgram> program;
};
