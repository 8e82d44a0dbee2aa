#pragma once
// A database query as report rows. Header only, so the report library does not need the db layer;
// programs that use it link tv_db themselves.

#include "db/Database.h"
#include "report/DataSource.h"

namespace report {

class QueryDataSource : public DataSource {
public:
    // The query keeps its SQL and parameters; restart() executes it again.
    explicit QueryDataSource(db::Query& query) : query_(query) {}

    void restart() override
    {
        query_.close();
        query_.exec();
    }
    bool next() override { return query_.next(); }
    int columnCount() const override { return query_.columnCount(); }
    QString columnName(int index) const override { return query_.columnName(index); }
    QVariant value(int index) const override { return query_.isNull(index) ? QVariant() : query_.value(index); }

private:
    db::Query& query_;
};

} // namespace report
