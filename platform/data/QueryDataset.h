#pragma once
// A dataset over a SELECT with :named parameters. Read-only unless given a table to write back to.

#include "data/Dataset.h"

#include <QMap>

namespace data {

class QueryDataset : public Dataset {
    Q_OBJECT
public:
    QueryDataset(Session& session, QString name, QObject* parent = nullptr);

    // The statement as its lines; changing it closes the dataset, as with the components.
    void setSql(const QStringList& lines);
    void setSql(const QString& sql) { setSql(QStringList{sql}); }
    QString sql() const { return lines_.join(u'\n'); }
    const QStringList& sqlLines() const { return lines_; }
    void setParam(const QString& name, const QVariant& value);
    void clearParams() { params_.clear(); }

protected:
    QString selectSql() const override;
    void bindParams(db::Query& query) const override;

private:
    QStringList lines_;
    QMap<QString, QVariant> params_;
};

} // namespace data
