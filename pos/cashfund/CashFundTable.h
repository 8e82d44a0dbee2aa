#pragma once
// The cash-fund rows of FONDO as the fund window edits them. FONDO has no key and two fund entries may
// be alike, so a row is found again by its RDB$DB_KEY. A row is refused without date, time, till or
// amount (no closing would count it), and every post or delete is committed at once, keeping the
// transaction: a fund left for the till's next commit was lost with a crash or a rollback.

#include "data/QueryDataset.h"
#include "data/Session.h"

#include <memory>

namespace cashfund {

class CashFundTable {
public:
    explicit CashFundTable(data::Session& session);
    ~CashFundTable();

    data::QueryDataset& dataset() { return *fondo_; }

    // The columns and the names the messages give them.
    static const QStringList& columns();
    static QString caption(const QString& column);

private:
    void checkRow(data::Dataset& d) const;

    data::Session& session_;
    std::unique_ptr<data::QueryDataset> fondo_; // freed before the session it is bound to
};

} // namespace cashfund
