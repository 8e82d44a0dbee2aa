#pragma once
// The declared columns of a table (kind, length, scale, computed, required), read from the system
// tables: what an import checks each value against.

#include "db/Database.h"
#include "exchange/Column.h"

#include <vector>

namespace exchange {

class TableColumns {
public:
    static std::vector<Column> read(db::Transaction& transaction, const QString& table); // throws db::DbError
};

} // namespace exchange
