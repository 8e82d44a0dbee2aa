/*
 * SetUp prepares the surroundings but starts nothing: a test may first change the store or seed
 * rows, then calls start and, where it needs a user, loginAs. The startup pointer is the shared
 * state: start fills it, TearDown drops it, and loginAs, execCommitted and dm dereference it
 * without a check. execCommitted works on the program's own connection, while seed and otherScalar
 * attach separately, so otherScalar sees only committed data. Messages and dialogs go to the
 * scripted service, which tests read through the dialogs pointer.
 */
#pragma once
// A fresh database on the C: drive of a temporary folder, connection settings in a temporary INI store,
// scripted dialogs and a fixed clock; the back office is started on it as the program does.

#include "Startup.h"
#include "TFentrar.h"
#include "TfrmPreview.h"
#include "Tdm.h"
#include "connection/TIBDatabaseEditForm.h"
#include "data/FinderCombo.h"
#include "schema/CashierCode.h"
#include "schema/Schema.h"
#include "settings/SettingsStore.h"
#include "report/StandardPreview.h"
#include "settings/WinPath.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>

// GoogleTest builds a new object for each test, so no folder, store or login result carries over
// from one test to the next.
class BackofficeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, with startup still
        // null.
        ASSERT_TRUE(dir.isValid());
        // Set before the first mapWindowsPath call, so that the C: paths below land in the
        // temporary folder.
        qputenv("TARVENHOLM_DRIVES", dir.filePath(QStringLiteral("drives")).toUtf8());
        // Qt applies this only to QSettings objects created afterwards.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("registry")));
        QDir().mkpath(settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm")));
        dbPath = settings::mapWindowsPath(QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
        schema::CreateOptions options;
        options.database = dbPath;
        options.adminCode = QStringLiteral("4321");
        auto conn = schema::createDatabase(options);
        // TIPO decides what a correct code gives: DEPOSITO enters in deposit mode, USUARIO is
        // refused.
        conn->executeImmediate(QStringLiteral("insert into CAJEROS (ID, NOMBRE, TIPO, CODIGO) values "
                                              "(2, 'DEPO', 'DEPOSITO', '%1')").arg(CashierCode::protect(QStringLiteral("777"))));
        conn->executeImmediate(QStringLiteral("insert into CAJEROS (ID, NOMBRE, TIPO, CODIGO) values "
                                              "(3, 'CAJA', 'USUARIO', '%1')").arg(CashierCode::protect(QStringLiteral("555"))));
        // This code is stored plain, without CashierCode::protect, and the login must still accept
        // it.
        conn->executeImmediate(QStringLiteral("insert into CAJEROS (ID, NOMBRE, TIPO, CODIGO) values "
                                              "(4, 'VIEJO', 'ADMINISTRADOR', '1234')"));
        // An empty stored code must not let an empty entry in.
        conn->executeImmediate(QStringLiteral("insert into CAJEROS (ID, NOMBRE, TIPO, CODIGO) values "
                                              "(5, 'SINCLAVE', 'ADMINISTRADOR', '')"));
        conn->detach();

        store = settings::SettingsStore::iniSection(dir.filePath(QStringLiteral("config.ini")), QStringLiteral("Config"));
        store->setValue(QStringLiteral("Captionruta"), QStringLiteral("C:\\Tarvenholm\\Fac.gdb"));
        // The service takes ownership on the move, so the raw pointer has to be fetched before it.
        auto scripted = std::make_unique<ui::ScriptedDialogService>();
        dialogs = scripted.get();
        ui::DialogService::setInstance(std::move(scripted));
        ui::Clock::setInstance(std::make_unique<ui::FixedClock>(QDateTime(QDate(2024, 3, 9), QTime(10, 0))));
    }

    void TearDown() override
    {
        // The program goes down first, while this test's dialog service is still there for
        // anything it shows. The fresh service then has no handler that captured the test's
        // locals.
        startup.reset();
        ui::DialogService::setInstance(std::make_unique<ui::ScriptedDialogService>());
    }

    // Starts the program up to the login.
    bool start()
    {
        // The assignment builds the new Startup before it destroys an old one, so a test that
        // starts repeatedly resets startup in between.
        startup = std::make_unique<backoffice::Startup>(store);
        return startup->createWindows();
    }

    // The login answered with this user and code; returns the login's result.
    int loginAs(const QString& user, const QString& code)
    {
        // Stays -1 when the login window never opens.
        int result = -1;
        dialogs->dialogHandler = [&](QDialog* d) {
            // Recorded before the type check, so the connection dialog is listed too, although it
            // is then rejected.
            opened << d->metaObject()->className();
            auto* login = qobject_cast<backoffice::TFentrar*>(d);
            if (!login)
                return int(QDialog::Rejected);
            // Selecting by code would not emit activated, so the signal is sent by hand. An
            // unknown user sends none, and the login goes on without a choice.
            const int index = login->DBFinderCombo1->findText(user);
            if (index >= 0)
                emit login->DBFinderCombo1->activated(index);
            login->Edit1->setText(code);
            login->BitBtnEntrar->click();
            result = login->result();
            return result;
        };
        // loggedIn is the answer of the whole login step, while the return value is the login
        // window's own result.
        loggedIn = startup->login();
        return result;
    }

    // Rows put in the database before the program starts, on a connection of its own.
    void seed(std::initializer_list<const char*> statements)
    {
        db::ConnectParams p;
        p.database = dbPath;
        auto conn = db::Connection::attach(p);
        for (const char* sql : statements)
            conn->executeImmediate(QString::fromUtf8(sql));
        conn->detach();
    }

    // Run and committed through the program's own connection.
    void execCommitted(const QString& sql)
    {
        dm().startIfInactive();
        db::Query q(dm().session().transaction(), sql);
        q.exec();
        dm().commitRetaining();
    }

    // Every report preview closed and freed (before the program goes down).
    static void closePreviews()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<backoffice::TfrmPreview*>(w) || qobject_cast<report::StandardPreview*>(w))
                w->close();
        // No event loop runs between test steps, so deferred deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A second connection, as another back office or till sees the database.
    QVariant otherScalar(const QString& sql)
    {
        db::ConnectParams p;
        p.database = dbPath;
        auto other = db::Connection::attach(p);
        // A new transaction for each call sees what was committed up to now. No row gives an
        // invalid QVariant, which toLongLong turns into 0.
        db::Transaction tr(*other, db::LockWait::Wait);
        db::Query q(tr, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    backoffice::Tdm& dm() { return *startup->dataModule(); }

    // Declared first and so destroyed last, after the store and the program that use its files.
    QTemporaryDir dir;
    QString dbPath;
    std::shared_ptr<settings::SettingsStore> store;
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<backoffice::Startup> startup;
    QStringList opened;
    bool loggedIn = false;
};
