/*
 * Changes a customer's PUNTOS row with relative statements, each run as a named unit on the
 * caller's transaction. The shared runner method starts the transaction when needed, turns
 * refusals and range errors into a Change and throws other errors on. Credits and exchanges are
 * committed here, while a bottle return waits for its caller.
 */
#include "vip/PointsAccount.h"

#include "db/UnitRunner.h"
#include "schema/ValueCodes.h"

namespace vip {

namespace {

// "Arithmetic exception, numeric overflow": raised by the statement (SQLCODE -802) or by a parameter
// that does not fit its column (-303; the parameters here are whole numbers, so nothing else).
bool outOfRange(const db::DbError& e)
{
    return e.sqlCode() == -802 || e.sqlCode() == -303;
}

// Carries a refusal out of the unit as an exception, so the runner undoes the unit before
// runUnit() turns it back into a result.
struct Refused {
    Change why;
};

} // namespace

Change PointsAccount::runUnit(const QString& name, const std::function<Change()>& unit, bool commit)
{
    // An active transaction is joined, so the commit below also covers whatever the caller already
    // had pending on it.
    if (!tr_.active())
        tr_.start();
    try {
        db::UnitRunner(tr_).run(name, [&] {
            const Change c = unit();
            if (c != Change::Done)
                throw Refused{c}; // undone to the savepoint
        });
    } catch (const Refused& r) {
        return r.why;
    } catch (const db::DbError& e) {
        if (outOfRange(e))
            return Change::OutOfRange;
        throw;
    }
    if (commit)
        tr_.commitRetaining();
    return Change::Done;
}

Change PointsAccount::credit(qint64 idcli, qint64 puntos)
{
    return runUnit(QStringLiteral("KALVO_PUNTOS"), [&] {
        db::Query u(tr_, QStringLiteral("update puntos set PUNTOS_POR_COMPRA = COALESCE(PUNTOS_POR_COMPRA, 0) + :P "
                                        "where IDCLI = :IDC"));
        u.setParam(QStringLiteral("P"), puntos);
        u.setParam(QStringLiteral("IDC"), idcli);
        u.exec();
        // No row updated means the customer has no account yet, so one is inserted with these
        // points as its opening balance.
        if (u.rowsAffected() == 0) {
            db::Query i(tr_, QStringLiteral("insert into puntos values(0, :C,:Pu,%1,0);").arg(codes::PointValue));
            i.setParam(QStringLiteral("C"), idcli);
            i.setParam(QStringLiteral("Pu"), puntos);
            i.exec();
        }
        return Change::Done;
    });
}

Change PointsAccount::returnBottles(qint64 idcli, qint64 devueltos, qint64 puntos)
{
    return runUnit(QStringLiteral("KALVO_ENVASES"), [&] {
        db::Query u(tr_, QStringLiteral("update puntos set PUNTOS_POR_COMPRA = COALESCE(PUNTOS_POR_COMPRA, 0) + :P, "
                                        "Envases = COALESCE(ENVASES, 0) - :E where IDCLI = :IDC"));
        u.setParam(QStringLiteral("P"), puntos);
        u.setParam(QStringLiteral("E"), devueltos);
        u.setParam(QStringLiteral("IDC"), idcli);
        u.exec();
        if (u.rowsAffected() == 0) {
            db::Query i(tr_, QStringLiteral("insert into puntos values(0, :C,:P,%1, :E);").arg(codes::PointValue));
            i.setParam(QStringLiteral("C"), idcli);
            i.setParam(QStringLiteral("P"), puntos);
            // A first row can start below zero: 3 bottles returned store -3, just as the update
            // would count 0 - 3.
            i.setParam(QStringLiteral("E"), -devueltos);
            i.exec();
        }
        return Change::Done;
    }, false);
}

Change PointsAccount::exchange(qint64 idcli, qint64 costo)
{
    return runUnit(QStringLiteral("KALVO_CANJE"), [&] {
        db::Query u(tr_, QStringLiteral("update puntos set PUNTOS_POR_COMPRA = PUNTOS_POR_COMPRA - :P "
                                        "where IDCLI = :IDC and PUNTOS_POR_COMPRA > :P"));
        u.setParam(QStringLiteral("P"), costo);
        u.setParam(QStringLiteral("IDC"), idcli);
        u.exec();
        // The comparison is strict: with 100 points a prize costing 100 updates no row and is
        // refused, while 101 points leave 1. A missing row or a null balance is refused the same
        // way.
        return u.rowsAffected() == 1 ? Change::Done : Change::NotEnoughPoints;
    });
}

} // namespace vip
