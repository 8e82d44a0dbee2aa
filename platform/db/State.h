#pragma once
// Handles shared by connections, transactions and queries.

#include <ibase.h>

#include <vector>

namespace db::detail {

struct ConnectionState;

// The handle comes first: Transaction::handle() points at it and leads back to the whole state.
struct TransactionState {
    isc_tr_handle tr = 0;
    ConnectionState* conn = nullptr; // cleared when the connection goes away first
};

// Transactions register here so that detach can commit them and a dead connection is never used.
struct ConnectionState {
    isc_db_handle db = 0;
    std::vector<TransactionState*> transactions;
};

// Both states are standard layout, so the public handle pointers convert back to them.
inline ConnectionState* connectionOf(void* dbHandle) { return reinterpret_cast<ConnectionState*>(dbHandle); }
inline TransactionState* transactionOf(void* trHandle) { return reinterpret_cast<TransactionState*>(trHandle); }

} // namespace db::detail
