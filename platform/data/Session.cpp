/*
 * Asks a provider for the current transaction on each call, so a replaced or lost one is noticed
 * at once. Hard commit and rollback end the transaction and then close the attached datasets; the
 * retaining variants start it when needed, and rollback-retaining re-reads the active ones.
 */
#include "data/Session.h"

#include "data/Dataset.h"

namespace data {

Session::Session(std::function<db::Transaction*()> transaction)
    : transaction_(std::move(transaction))
{
}

bool Session::connected() const
{
    db::Transaction* t = transaction_ ? transaction_() : nullptr;
    return t && t->connection().connected();
}

db::Transaction& Session::transaction() const
{
    db::Transaction* t = transaction_ ? transaction_() : nullptr;
    if (!t || !t->connection().connected())
        throw db::DbError(QStringLiteral("No hay conexión con la base de datos."));
    return *t;
}

void Session::startIfInactive()
{
    db::Transaction& t = transaction();
    if (!t.active())
        t.start();
}

void Session::commit()
{
    db::Transaction& t = transaction();
    if (t.active())
        t.commit();
    // Reached only when the commit did not throw, so a failed commit leaves the datasets open.
    closeDatasets();
}

void Session::commitRetaining()
{
    startIfInactive();
    transaction().commitRetaining();
}

void Session::rollback()
{
    db::Transaction& t = transaction();
    if (t.active())
        t.rollback();
    closeDatasets();
}

void Session::rollbackRetaining()
{
    startIfInactive();
    transaction().rollbackRetaining();
    // A copy keeps the loop valid if a dataset attaches or detaches meanwhile.
    const QVector<Dataset*> open = datasets_;
    for (Dataset* d : open)
        if (d->active())
            d->reread();
}

void Session::closeDatasets()
{
    const QVector<Dataset*> open = datasets_;
    for (Dataset* d : open)
        d->close();
}

void Session::attach(Dataset* dataset)
{
    datasets_.append(dataset);
}

void Session::detach(Dataset* dataset)
{
    datasets_.removeAll(dataset);
}

} // namespace data
