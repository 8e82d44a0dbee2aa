#pragma once
// Pieces the customers and suppliers windows share: the two coded combos, which store their full
// item texts, and the list page whose double click turns to the card.

#include <QString>

class QComboBox;
class QTabWidget;
class QWidget;

#include "data/DataGrid.h"

#include <initializer_list>
#include <utility>

class QLineEdit;

namespace data {
class FieldLinks;
}

namespace basic {

QComboBox* documentTypeCombo(QWidget* parent); // "1  CUIT" ... "7  Sin calificador"
QComboBox* vatConditionCombo(QWidget* parent); // "1  Resp. Inscripto" ... "8  No categorizado"
// The "Lista" page: a grid of these columns whose double click turns the pages to the card.
data::DataGrid* addListPage(QTabWidget* pages, QWidget* card, data::DataSource* source,
                            std::vector<data::GridColumn> columns);
// Column widths by field, applied again whenever the grid's fields are read.
void keepFieldWidths(data::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths);
// Binds plain text edits to their fields.
void linkTexts(data::FieldLinks& links, std::initializer_list<std::pair<QLineEdit*, const char*>> fields);

} // namespace basic
