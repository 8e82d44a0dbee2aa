/*
 * Creates the windows over one shared session, and deletes them before disconnecting the database.
 */
#include "TessalyProgram.h"

#include "TAboutBox.h"
#include "TFACLI.h"
#include "TFbuscar2.h"
#include "TFprov.h"
#include "TFrubros.h"
#include "zones/TFzona.h"

namespace basic {

// The lambda yields null while db_ is disconnected, so the session and its windows can exist
// before any connection.
TessalyProgram::TessalyProgram(std::shared_ptr<settings::SettingsStore> store)
    : db_(db::LockWait::Wait)
    , session_([this]() -> db::Transaction* { return db_.connected() ? &db_.transaction() : nullptr; })
{
    Fbuscar2 = created(new TFbuscar2(*this, std::move(store)));
    FACLI = created(new TFACLI(session_));
    Fprov = created(new TFprov(session_));
    Frubros = created(new TFrubros(session_));
    AboutBox = created(new TAboutBox());
    Fzona = created(new zones::TFzona(session_)); // Tessaly never shows it
    Fbuscar2->linkLists(Fprov->IBTprov, Frubros->IBTrubros);
}

TessalyProgram::~TessalyProgram()
{
    // The windows go in reverse order of creation, while session_ is still alive, because their
    // datasets were built on it.
    delete Fzona;
    delete AboutBox;
    delete Frubros;
    delete Fprov;
    delete FACLI;
    delete Fbuscar2;
    try {
        // An exception must not leave a destructor, as that would end the program abruptly.
        db_.disconnect();
    } catch (const db::DbError&) {
        // a server lost at exit leaves nothing to save
    }
}

QString TessalyProgram::applicationTitle()
{
    return QStringLiteral("Tessaly para Puntos de Venta Fiscal 2012");
}

template <class W>
W* TessalyProgram::created(W* window)
{
    created_ << window->objectName();
    return window;
}

} // namespace basic
