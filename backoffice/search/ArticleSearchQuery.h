#pragma once
// The advanced search's rows: every column of the matching articles, the photo read only for the rows
// it is asked for. Read-only.

#include "ArticleSearch.h"
#include "data/QueryDataset.h"

namespace backoffice {

class ArticleSearchQuery : public data::QueryDataset {
    Q_OBJECT
public:
    ArticleSearchQuery(data::Session& session, QString name, QObject* parent = nullptr);
    // A new statement for the box and the typed text, opened.
    void search(SearchBox box, const QString& typed);

protected:
    QStringList deferredColumns() const override { return {QStringLiteral("IMAGEN")}; }
};

} // namespace backoffice
