/*
 * Brings the program up in two calls: crearVentanas() builds the windows and opens the database,
 * then login() lets the user in. login() uses the main window and data module made by the first
 * call, so it must follow a successful one. The ventanas() registry and setDm() publish those
 * objects, and the destructor resets both.
 */
#include "Arranque.h"

#include "Acceso.h"
#include "ErrorDictionary.h"
#include "TFabout.h"
#include "TFentrar.h"
#include "TForm2.h"
#include "TSplashForm.h"
#include "Tdm.h"
#include "Titulos.h"
#include "Ventanas.h"
#include "connection/ConnectionSettings.h"
#include "connection/TIBDatabaseEditForm.h"
#include "ui/DialogService.h"

#include <QApplication>

namespace backoffice {

Arranque::Arranque(std::shared_ptr<settings::SettingsStore> connectionStore)
    : store_(connectionStore ? std::move(connectionStore) : connection::configStore())
    , host_(db::LockWait::Wait, QStringLiteral("C:\\Tarvenholm\\FAC.GDB"))
{
    setFabrica(QStringLiteral("TFabout"), [](QWidget* principal) { return new TFabout(principal); });
}

Arranque::~Arranque()
{
    // Deleting a null pointer does nothing, so this also works when crearVentanas() never ran. The
    // windows go before the data module they were given, and the module before its connection
    // closes.
    delete principal_; // its children: the dialog and the start-up windows
    delete dm_;
    if (host_.connected())
        host_.disconnect();
    ventanas().vaciar();
    setDm(nullptr);
}

bool Arranque::crearVentanas()
{
    reiniciarAcceso();
    ventanas().vaciar();
    TSplashForm splash;
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    QApplication::setApplicationName(tituloAplicacion());
    principal_ = new TForm2;
    ventanas().registrar(QStringLiteral("TForm2"), principal_);

    dialogo_ = new connection::TIBDatabaseEditForm(host_, connection::DialogHost::BackOffice, principal_, store_);
    dialogo_->setErrorReporter([](QWidget* parent, const db::DbError& error) { AppException(parent, error); });
    ventanas().registrar(QStringLiteral("TIBDatabaseEditForm"), dialogo_);

    dm_ = new Tdm(host_, *dialogo_);
    setDm(dm_);
    principal_->setDataModule(dm_);
    ventanas().registrar(QStringLiteral("dm"), dm_);
    // Needs the dialog and data module built above. On failure the objects made so far stay for
    // the destructor to free.
    if (dm_->conectar(&splash) == connection::StartupResult::Failed)
        return false;

    for (const ModuloVentanas& modulo : modulos())
        modulo(*principal_, *dm_);
    for (const auto& [name, factory] : ventanasDeArranque())
        if (factory)
            ventanas().registrar(name, factory(principal_));
    splash.hide();
    return true;
}

bool Arranque::login()
{
    {
        TFentrar entrar(*dm_, [this] { principal_->ModoDeposito(); }, principal_);
        entrar.preparar();
        if (ui::DialogService::instance().execDialog(&entrar) != QDialog::Accepted)
            return false;
    } // the login window is freed here
    principal_->showMaximized();
    // An error here is shown and skips the remaining steps, but login() still returns true with
    // the main window open.
    guarded(principal_, [this] {
        dm_->IBprov->open();
        dm_->IBTEmpre->open();
        principal_->mostrarPrimeraPagina();
        dm_->AbrirTablas();
    });
    return true;
}

} // namespace backoffice
