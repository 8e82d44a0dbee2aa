#pragma once
// Pieces the customers and suppliers windows share: the two coded combos, which store their full
// item texts, and the list page whose double click turns to the card.

#include <QString>

class QComboBox;
class QTabWidget;
class QWidget;

#include <initializer_list>
#include <utility>

class QObject;

namespace data {
class DataGrid;
class DataSource;
}

namespace basic {

QComboBox* documentTypeCombo(QWidget* parent); // "1  CUIT" ... "7  Sin calificador"
QComboBox* vatConditionCombo(QWidget* parent); // "1  Resp. Inscripto" ... "8  No categorizado"
// The "Lista" page: a grid of ID, NOMBRE and DOCUMEN whose double click turns the pages to the card.
data::DataGrid* addListPage(QTabWidget* pages, QWidget* card, data::DataSource* source);
// Column widths by field, applied again whenever the grid's fields are read.
void keepFieldWidths(data::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths);
// Binds each widget to its field.
void linkFields(data::DataSource* source, QObject* owner, std::initializer_list<std::pair<QWidget*, const char*>> fields);

} // namespace basic
