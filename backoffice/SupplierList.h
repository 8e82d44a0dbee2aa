#pragma once
// The suppliers by name as the supplier pickers show them: a search caption, a finder on NOMBRE over
// the data module's supplier table and a read-only grid of the names, whole rows selected.

#include <QString>

class QBoxLayout;
class QWidget;

namespace data {
class DataGrid;
class FinderEdit;
}

namespace backoffice {

class Tdm;

struct SupplierList {
    data::FinderEdit* finder;
    data::DataGrid* grid;
};

SupplierList addSupplierList(Tdm& dm, QWidget* parent, QBoxLayout* layout, const QString& searchCaption);

} // namespace backoffice
