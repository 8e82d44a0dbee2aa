/*
 * Turns a filter panel and its text into a row test for a dataset.
 */
#include "ArticleFilter.h"

namespace backoffice {

QString ArticleFilter::field(FilterPanel panel)
{
    switch (panel) {
    case FilterPanel::Rubro: return QStringLiteral("RUBRO");
    case FilterPanel::Proveedor: return QStringLiteral("NOMBREPRO");
    case FilterPanel::Codigo: return QStringLiteral("CODFAB");
    case FilterPanel::Subrubro: return QStringLiteral("SUBRUBRO");
    case FilterPanel::Marca: return QStringLiteral("MARCA");
    case FilterPanel::Grupo: return QStringLiteral("GRUPO");
    }
    return {};
}

// The lambdas copy column and text, so the test stays valid after this call returns. With "12",
// the code panel accepts "A123", while the others need exactly "12". An empty code text matches
// every row.
data::Dataset::Predicate ArticleFilter::predicate(FilterPanel panel, const QString& text)
{
    const QString column = field(panel);
    if (panel == FilterPanel::Codigo)
        return [column, text](const data::RowRef& row) { return row.asString(column).contains(text); };
    return [column, text](const data::RowRef& row) { return row.asString(column) == text; };
}

} // namespace backoffice
