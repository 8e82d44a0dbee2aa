#pragma once
// Tessaly's run: one connection and transaction, one data session for every window, and the windows
// created in their fixed order (the main window first: the others' tables use its connection, and its
// activation opens them).

#include "connection/HostDatabase.h"
#include "data/Session.h"
#include "settings/SettingsStore.h"

#include <QStringList>

#include <memory>

namespace zones {
class TFzona;
}

namespace basic {

class TFbuscar2;
class TFACLI;
class TFprov;
class TFrubros;
class TAboutBox;

class TessalyProgram {
public:
    // The connection settings come from `store` (null: the stored connection settings key).
    explicit TessalyProgram(std::shared_ptr<settings::SettingsStore> store = nullptr);
    ~TessalyProgram(); // the open transaction is committed at the end
    TessalyProgram(const TessalyProgram&) = delete;
    TessalyProgram& operator=(const TessalyProgram&) = delete;

    static QString applicationTitle(); // "Tessaly para Puntos de Venta Fiscal 2012"

    connection::HostDatabase& DB() { return db_; }
    data::Session& session() { return session_; }
    const QStringList& creationOrder() const { return created_; }

    TFbuscar2* Fbuscar2 = nullptr;
    TFACLI* FACLI = nullptr;
    TFprov* Fprov = nullptr;
    TFrubros* Frubros = nullptr;
    TAboutBox* AboutBox = nullptr;
    zones::TFzona* Fzona = nullptr;

private:
    template <class W>
    W* created(W* window);

    connection::HostDatabase db_;
    data::Session session_;
    QStringList created_;
};

} // namespace basic
