#pragma once
// The filter window's conditions on the article card's table, one panel at a time: the names by
// equality, the code by containment. The texts are compared as they stand: a quote, "%" or "_" is an
// ordinary character.

#include "data/Dataset.h"

namespace backoffice {

enum class FilterPanel { Rubro, Proveedor, Codigo, Subrubro, Marca, Grupo };

class ArticleFilter {
public:
    static QString field(FilterPanel panel); // the article column the panel compares
    static data::Dataset::Predicate predicate(FilterPanel panel, const QString& text);
};

} // namespace backoffice
