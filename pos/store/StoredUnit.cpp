#include "store/StoredUnit.h"

#include "db/UnitRunner.h"
#include "ui/ErrorText.h"

namespace store {

void commitUnit(db::Transaction& tr, const QString& savepoint, const std::function<void()>& unit)
{
    db::UnitRunner(tr).run(savepoint, unit);
    try {
        tr.commit();
    } catch (...) {
        try {
            tr.rollback();
        } catch (const std::exception&) {
            // The connection is gone: the server drops the transaction with it.
        }
        throw;
    }
}

QString notStoredText(const std::exception& e)
{
    return ui::errorText(e) + QStringLiteral(" No se guardó nada de esta venta.");
}

} // namespace store
