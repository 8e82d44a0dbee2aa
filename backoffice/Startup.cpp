/*
 * Starts the back office from a table of window factories: createWindows() builds the fixed
 * objects, connects, then runs the table, and login() asks for the user and opens the first
 * tables. Call login() only after createWindows() has returned true, since it dereferences the
 * main window and data module. Factories reach earlier windows through the shared windows()
 * registry.
 */
#include "Startup.h"

#include "DepositMode.h"
#include "ErrorDictionary.h"
#include "TFentrar.h"
#include "TForm2.h"
#include "TSplashForm.h"
#include "Tdm.h"
#include "FixedTexts.h"
#include "WindowRegistry.h"
#include "connection/ConnectionSettings.h"
#include "connection/TIBDatabaseEditForm.h"
#include "ui/DialogService.h"

#include <QApplication>

namespace backoffice {

Startup::Startup(std::shared_ptr<settings::SettingsStore> connectionStore, std::vector<StartupWindow> windowTable)
    : store_(connectionStore ? std::move(connectionStore) : connection::configStore())
    , windowTable_(std::move(windowTable))
    , host_(db::LockWait::Wait, QStringLiteral("C:\\Tarvenholm\\FAC.GDB"))
{
}

Startup::~Startup()
{
    delete main_; // its children: the dialog and the start-up windows
    delete dm_;
    if (host_.connected())
        host_.disconnect();
    windows().clear();
    setDm(nullptr);
}

bool Startup::createWindows()
{
    // The flag and the registry outlive a Startup object, so a second run in the same process must
    // reset them.
    resetDepositMode();
    windows().clear();
    TSplashForm splash;
    splash.show();
    // The event loop is not running yet; the splash is painted here because the work below blocks.
    splash.repaint();
    QApplication::processEvents();

    QApplication::setApplicationName(applicationTitle());
    main_ = new TForm2;
    windows().add(QStringLiteral("TForm2"), main_);

    dialog_ = new connection::TIBDatabaseEditForm(host_, connection::DialogHost::BackOffice, main_, store_);
    dialog_->setErrorReporter([](QWidget* parent, const db::DbError& error) { AppException(parent, error); });
    windows().add(QStringLiteral("TIBDatabaseEditForm"), dialog_);

    dm_ = new Tdm(host_, *dialog_);
    setDm(dm_);
    main_->setDataModule(dm_);
    windows().add(QStringLiteral("dm"), dm_);
    if (dm_->connectAtStartup(&splash) == connection::StartupResult::Failed)
        return false;

    // Each window is registered before the next factory runs, which lets later rows find earlier
    // ones by name. Rows with an empty factory are skipped and register nothing.
    for (const StartupWindow& w : windowTable_)
        if (w.create)
            windows().add(QString::fromLatin1(w.windowClass), w.create(*main_, *dm_));
    splash.hide();
    return true;
}

bool Startup::login()
{
    {
        TFentrar loginWindow(*dm_, [this] { main_->ModoDeposito(); }, main_);
        loginWindow.prepare();
        // Any result but Accepted leaves before the main window is shown.
        if (ui::DialogService::instance().execDialog(&loginWindow) != QDialog::Accepted)
            return false;
    } // the login window is freed here
    main_->showMaximized();
    // The result is ignored: if IBTEmpre fails to open, the error is shown, the first page and
    // AbrirTablas() are skipped, and login() still succeeds.
    guarded(main_, [this] {
        dm_->IBprov->open();
        dm_->IBTEmpre->open();
        main_->showFirstPage();
        dm_->AbrirTablas();
    });
    return true;
}

} // namespace backoffice
