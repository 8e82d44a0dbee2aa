#pragma once
// The check of the cancel panel: only a user of the role "ADMINISTRADOR" whose code matches may cancel a
// sale. The code is checked against the protected form kept in CAJEROS and never leaves this check; an
// unknown name costs the same check as a known one. After a few wrong codes in a row the prompt makes the
// next try wait, longer each time, measured on the clock service.

#include "ui/Clock.h"

#include <QDateTime>
#include <QString>

namespace db {
class Transaction;
}

namespace payment {

class CancelAuthorisation {
public:
    static constexpr int kIntentosLibres = 3; // wrong codes in a row before the prompt waits
    static constexpr int kEsperaInicial = 5;  // seconds after the last of them, doubled each further one
    static constexpr int kEsperaMaxima = 300;

    enum class Estado { Autorizado, Denegado, Espera, Fallo };
    struct Resultado {
        Estado estado = Estado::Denegado;
        int segundos = 0; // Espera: how long until the next try is checked
        QString error;    // Fallo: the database's text
    };

    // `reloj` null: the installed clock service at each use.
    explicit CancelAuthorisation(ui::Clock* reloj = nullptr) : reloj_(reloj) {}

    static QString consulta(); // "Select Nombre, tipo, codigo from cajeros where Nombre = :Nom"

    Resultado verificar(db::Transaction& transaccion, const QString& nombre, const QString& codigo);
    int fallosSeguidos() const { return fallos_; }

private:
    QDateTime ahora() const { return (reloj_ ? *reloj_ : ui::Clock::instance()).now(); }

    ui::Clock* reloj_;
    int fallos_ = 0;
    QDateTime libreDesde_;
};

} // namespace payment
