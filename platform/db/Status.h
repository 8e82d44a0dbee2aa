#pragma once
// Turns a Firebird status vector into a DbError.

#include "db/Database.h"

#include <ibase.h>

namespace db::detail {

DbError errorFrom(const ISC_STATUS* status);

inline bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

inline void check(const ISC_STATUS* status)
{
    if (failed(status))
        throw errorFrom(status);
}

} // namespace db::detail
