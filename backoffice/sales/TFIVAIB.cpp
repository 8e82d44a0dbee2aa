/*
 * Shows the tax totals of one till in a read-out window with a single grid. The constructor builds
 * the dataset, its columns and the grid but runs no query. The rows arrive with showTotals, which
 * can be called again for another till or period and replaces what was shown.
 */
#include "TFIVAIB.h"

#include "SalesFigures.h"
#include "SalesQuery.h"
#include "SalesWidgets.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "report/Format.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFIVAIB::TFIVAIB(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FIVAIB"));
    setWindowTitle(QStringLiteral("Totales IVA IB"));
    IBQuery1 = new data::QueryDataset(dm.session(), QStringLiteral("IBQuery1"), this);
    auto* layout = new QVBoxLayout(this);
    std::vector<data::GridColumn> columns;
    // These names must match the columns SP_IMPUESTOS returns, as they serve as both field name
    // and caption. twoDecimals leaves a null amount blank instead of showing zero.
    for (const char* name : {"IVA_IB_02", "IVA_IB_102", "IVA_IB_212", "IVA_IB_213", "OTROS", "TOTAL"})
        columns.push_back({QString::fromLatin1(name), QString::fromLatin1(name), data::FieldKind::Number, {}, twoDecimals, false});
    DBGrid1 = new data::DataGrid(new data::DataSource(IBQuery1, this), columns, this);
    layout->addWidget(DBGrid1);
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    resize(700, 200);
}

void TFIVAIB::showTotals(const QDate& from, const QDate& to, int till)
{
    setWindowTitle(QStringLiteral("Totales IVA IB CAJA Nº") + QString::number(till));
    SalesQuery::reopen(*IBQuery1, {SalesFigures::taxTotalsSql()}, SalesFigures::taxTotalsParams(from, to, till));
    show();
    // Brings the window to the front when it was already open behind another.
    raise();
}

} // namespace backoffice
