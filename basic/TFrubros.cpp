/*
 * Edits the RUBROS table in a grid, with the row's ID in a separate edit because the grid has no
 * column for it. Both follow the current row of one dataset. The two order buttons go through
 * reorder(), whose errors are not caught here. Closing commits nothing, so posted rows stay in the
 * session's transaction until something else commits it.
 */
#include "TFrubros.h"

#include "CardControls.h"
#include "TableOrder.h"
#include "WindowPlacement.h"
#include "data/FieldLinks.h"
#include "zones/NavigatorHints.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace basic {

TFrubros::TFrubros(data::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFrubros"));
    setWindowTitle(QStringLiteral("Rubros"));
    IBTrubros = new data::TableDataset(session, QStringLiteral("IBTrubros"), QStringLiteral("RUBROS"), this);
    // Set while the dataset is still closed, so its first opening is already in this order.
    IBTrubros->setIndexFieldNames(QStringLiteral("RUBRO"));
    DSrubros = new data::DataSource(IBTrubros, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(new QLabel(QStringLiteral("ID"), this));
    EditID = new QLineEdit(this);
    EditID->setObjectName(QStringLiteral("EditID"));
    top->addWidget(EditID);
    Navegador = new data::Navigator(this);
    Navegador->setObjectName(QStringLiteral("Navegador"));
    Navegador->setDataSource(DSrubros);
    zones::setRecordHints(*Navegador);
    top->addWidget(Navegador);
    BCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    top->addWidget(BCerrar);
    layout->addLayout(top);

    Grid = new data::DataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(DSrubros);
    Grid->setColumns({{QStringLiteral("NRO"), QStringLiteral("NRO"), data::FieldKind::WholeNumber},
                      {QStringLiteral("RUBRO"), QStringLiteral("RUBRO")}});
    layout->addWidget(Grid);
    auto* orders = new QHBoxLayout();
    BOrdenNro = new QPushButton(QStringLiteral("Ordenar X Nro."), this);
    BOrdenRubro = new QPushButton(QStringLiteral("Ordenar X Rubro"), this);
    orders->addWidget(BOrdenNro);
    orders->addWidget(BOrdenRubro);
    layout->addLayout(orders);

    auto* links = new data::FieldLinks(DSrubros, this);
    links->link(EditID, QStringLiteral("ID"), data::FieldKind::WholeNumber, QStringLiteral("ID"));

    // Closing only hides the window, as delete-on-close is not set, so the same object can be
    // shown again.
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    // With a row in edit, a refused post throws before the table is closed and the old order
    // stays; otherwise the table reopens by NRO.
    connect(BOrdenNro, &QPushButton::clicked, this, [this] { reorder(*IBTrubros, QStringLiteral("NRO")); });
    connect(BOrdenRubro, &QPushButton::clicked, this, [this] { reorder(*IBTrubros, QStringLiteral("RUBRO")); });
    keepFieldWidths(Grid, {{"NRO", 45}, {"RUBRO", 301}});
}

void TFrubros::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    centreOnScreen(this);
}

} // namespace basic
