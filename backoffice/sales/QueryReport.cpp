/*
 * Gives query-based reports their data source and short helpers for placing elements. setQuery()
 * prepares and binds the query without calling exec itself; label(), field() and amount() add
 * elements 5 mm high to a band.
 */
#include "QueryReport.h"

#include "SalesQuery.h"

namespace backoffice {

void QueryReport::setQuery(db::Transaction& transaction, const QStringList& sql, const QVariantMap& params)
{
    // The order matters: the report lets go of the old source, and the source is destroyed before
    // the query it refers to is replaced.
    setDetailSource(nullptr);
    source_.reset();
    query_ = std::make_unique<db::Query>(transaction, sql.join(u'\n'));
    SalesQuery::bind(*query_, params);
    source_ = std::make_unique<report::QueryDataSource>(*query_);
    setDetailSource(source_.get());
}

report::Label& QueryReport::label(report::Band& band, const QString& name, double x, double y, double w, const QString& text)
{
    return band.add<report::Label>(name, QRectF(x, y, w, 5), text);
}

report::Field& QueryReport::field(report::Band& band, const QString& column, double x, double y, double w, report::Format format)
{
    return band.add<report::Field>(column, QRectF(x, y, w, 5), QString(), column, std::move(format));
}

// Right-aligned with two decimals, so that 3.5 and 120 line up as 3.50 and 120.00.
report::Field& QueryReport::amount(report::Band& band, const QString& column, double x, double y, double w)
{
    report::Field& f = field(band, column, x, y, w, report::Format::number(2));
    f.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return f;
}

} // namespace backoffice
