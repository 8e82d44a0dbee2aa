#include "payment/CancelAuthorisation.h"

#include "payment/CashierCheck.h"

#include "db/Database.h"
#include "schema/ValueCodes.h"

#include <algorithm>

namespace payment {

namespace {

int esperaTras(int fallos)
{
    const int extra = std::min(fallos - CancelAuthorisation::kIntentosLibres, 10);
    return std::min(CancelAuthorisation::kEsperaInicial << extra, CancelAuthorisation::kEsperaMaxima);
}

} // namespace

QString CancelAuthorisation::consulta()
{
    return QStringLiteral("Select Nombre, tipo, codigo from cajeros where Nombre = :Nom");
}

CancelAuthorisation::Resultado CancelAuthorisation::verificar(db::Transaction& transaccion,
    const QString& nombre, const QString& codigo)
{
    Resultado r;
    const QDateTime t = ahora();
    if (libreDesde_.isValid() && t < libreDesde_) {
        r.estado = Estado::Espera;
        r.segundos = int(std::max<qint64>(1, (t.msecsTo(libreDesde_) + 999) / 1000));
        return r;
    }

    CashierMatch m;
    try {
        m = CashierCheck::check(transaccion, consulta(), nombre, codigo);
    } catch (const db::DbError& e) {
        r.estado = Estado::Fallo;
        r.error = e.message();
        return r;
    }
    const bool coincide = m.codeMatches;
    if (coincide && m.tipo == QLatin1String(codes::role::Administrator)) {
        fallos_ = 0;
        libreDesde_ = QDateTime();
        r.estado = Estado::Autorizado;
        return r;
    }
    // A right code of a user who may not cancel is no guess: only wrong codes slow the prompt down.
    if (!coincide) {
        ++fallos_;
        if (fallos_ >= kIntentosLibres)
            libreDesde_ = t.addSecs(esperaTras(fallos_));
    }
    r.estado = Estado::Denegado;
    return r;
}

} // namespace payment
