#pragma once
// The connection and transaction a program's datasets work on. A hard commit ends the transaction and
// closes every dataset bound to it, as the programs expect; commit-retaining keeps them open and positioned;
// rollback-retaining keeps them open and re-reads them.

#include "db/Database.h"

#include <QVector>

#include <functional>

namespace data {

class Dataset;

class Session {
public:
    // The provider gives the program's current transaction, or null while disconnected.
    explicit Session(std::function<db::Transaction*()> transaction);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool connected() const;
    db::Transaction& transaction() const; // throws db::DbError when disconnected
    void startIfInactive();
    void commit();          // hard: closes the bound datasets
    void commitRetaining(); // starts the transaction first when needed
    void rollback();        // closes the bound datasets
    // Undoes everything since the last commit and keeps the transaction; the open datasets drop their
    // edits and re-read, since the rows they hold in memory may be the undone ones.
    void rollbackRetaining();
    void closeDatasets();

    const QVector<Dataset*>& datasets() const { return datasets_; }

private:
    friend class Dataset;
    void attach(Dataset* dataset);
    void detach(Dataset* dataset);

    std::function<db::Transaction*()> transaction_;
    QVector<Dataset*> datasets_;
};

} // namespace data
