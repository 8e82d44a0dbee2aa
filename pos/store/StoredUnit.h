#pragma once
// A document's writes as one unit of the db layer's runner, committed once. A failed commit (or a lost
// connection) undoes the whole transaction, so that no part of the document can be committed later;
// failures inside the unit the runner undid itself. Every failure is thrown on.

#include "db/Database.h"

#include <QString>

#include <functional>

namespace store {

void commitUnit(db::Transaction& transaction, const QString& savepoint, const std::function<void()>& unit);

// The cashier's text of a document nothing of which was stored.
QString notStoredText(const std::exception& e);

} // namespace store
