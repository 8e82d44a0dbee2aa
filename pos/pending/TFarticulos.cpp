/*
 * Shows the lines of one sale in a modal dialog. The constructor builds the query, the grid over
 * it and the button once; showSale then runs that query for one sale after another and closes it
 * again when the user is done. The owner can therefore keep a single dialog and call showSale
 * repeatedly.
 */
#include "pending/TFarticulos.h"

#include "data/DataGrid.h"
#include "data/DataSource.h"
#include "data/QueryDataset.h"
#include "ui/DialogService.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace pending {

TFarticulos::TFarticulos(data::Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Farticulos"));
    setWindowTitle(QStringLiteral("Artículos incluidos en la venta"));
    lines = new data::QueryDataset(session, QStringLiteral("Qarticulos"), this);
    lines->setSql(QStringLiteral("select D.CANTIDAD, A.ARTICULO, D.PRUN from DETALLE D "
                                 "join ARTICULOS A on A.ID = D.IDART where D.IDFAC = :ID order by A.ARTICULO"));
    auto* source = new data::DataSource(lines, this);
    DBGrid1 = new data::DataGrid(source,
        {{QStringLiteral("CANTIDAD"), QStringLiteral("CANTIDAD"), data::FieldKind::Number, {}, {}, false},
            {QStringLiteral("ARTICULO"), QStringLiteral("DESCRIPCION"), data::FieldKind::Text, {}, {}, false},
            {QStringLiteral("PRUN"), QStringLiteral("PRECIO"), data::FieldKind::Number, {}, {}, false}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(330, 300);
}

void TFarticulos::showSale(int saleId)
{
    // The one dataset serves every call, so it is closed before :ID changes; this also ends a run
    // left open if an earlier call threw.
    lines->close();
    lines->setParam(QStringLiteral("ID"), saleId);
    lines->open();
    DBGrid1->setColumnWidth(0, 60);
    DBGrid1->setColumnWidth(1, 169);
    DBGrid1->setColumnWidth(2, 52);
    // Centre minus half the own size gives the top left corner: with the parent's centre at (400,
    // 300) and a 330 by 300 dialog, that is (236, 151).
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    ui::DialogService::instance().execDialog(this);
    lines->close();
}

} // namespace pending
