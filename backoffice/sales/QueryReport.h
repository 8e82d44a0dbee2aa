#pragma once
// A report over one statement of the sales windows: it keeps the query it runs, on the data module's
// transaction, so that a preview can run it again.

#include "db/Database.h"
#include "report/QueryDataSource.h"
#include "report/Report.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace backoffice {

class QueryReport : public report::Report {
    Q_OBJECT
public:
    using report::Report::Report;
    using report::Report::label;
    void setQuery(db::Transaction& transaction, const QStringList& sql, const QVariantMap& params);

protected:
    // Shorthands for the reports' layouts.
    static report::Label& label(report::Band& band, const QString& name, double x, double y, double w, const QString& text = {});
    static report::Field& field(report::Band& band, const QString& column, double x, double y, double w,
                                report::Format format = {});
    static report::Field& amount(report::Band& band, const QString& column, double x, double y, double w);

private:
    std::unique_ptr<db::Query> query_;
    std::unique_ptr<report::QueryDataSource> source_;
};

} // namespace backoffice
