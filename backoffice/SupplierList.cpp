/*
 * Builds a supplier picker into the caller's layout: caption, name finder and names grid. Both
 * work on dm.IBprov, the finder directly and the grid through its data source DSprov.
 */
#include "SupplierList.h"

#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"

#include <QBoxLayout>
#include <QLabel>

namespace backoffice {

SupplierList addSupplierList(Tdm& dm, QWidget* parent, QBoxLayout* layout, const QString& searchCaption)
{
    layout->addWidget(new QLabel(searchCaption, parent));
    auto* finder = new data::FinderEdit(parent);
    finder->setDataset(dm.IBprov, QStringLiteral("NOMBRE"));
    layout->addWidget(finder);
    auto* grid = new data::DataGrid(dm.DSprov,
                                    {{QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE"), data::FieldKind::Text, {}, {}, false}},
                                    parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stretch 1 gives the grid the spare height; caption and finder keep stretch 0.
    layout->addWidget(grid, 1);
    return {finder, grid};
}

} // namespace backoffice
