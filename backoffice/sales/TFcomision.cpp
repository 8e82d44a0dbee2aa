/*
 * Lists and totals one seller's sales of a chosen day, and hands the same figures to a printed
 * report. Both calculate and print go through run, which reloads the cash and current-account
 * lists from the window's fields and fills the two total boxes. The lines grid follows the current
 * cash sale through a master link. The statements and their parameters come from SellerDay.
 */
#include "TFcomision.h"

#include "ErrorDictionary.h"
#include "SalesQuery.h"
#include "SalesWidgets.h"
#include "TQRcomi.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "data/TableDataset.h"
#include "report/Format.h"
#include "ui/Clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
// One layout serves both grids, since the cash and the current-account rows both carry these three
// fields.
std::vector<data::GridColumn> saleColumns()
{
    return {{QStringLiteral("NRO"), QStringLiteral("NRO"), data::FieldKind::Text, {}, {}, false},
            {QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"), data::FieldKind::Text, {}, {}, false},
            {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), data::FieldKind::Number, {}, twoDecimals, false}};
}
} // namespace

TFcomision::TFcomision(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fcomision"));
    setWindowTitle(QStringLiteral("Comisiones"));
    qdet = new data::QueryDataset(dm.session(), QStringLiteral("qdet"), this);
    qcc = new data::QueryDataset(dm.session(), QStringLiteral("qcc"), this);
    tabladet = new data::TableDataset(dm.session(), QStringLiteral("tabladet"), QStringLiteral("DETALLE"), this);
    // Ties DETALLE.IDFAC to the ID of qdet's current row, so the table holds the lines of the
    // selected cash sale. Current-account sales in qcc have no such link.
    tabladet->setMasterLink(qdet, QStringLiteral("ID"), QStringLiteral("IDFAC"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fecha = salesDateEdit(this, QStringLiteral("fecha"));
    form->addRow(QStringLiteral("Fecha"), fecha);
    Edit1 = new QLineEdit(this);
    form->addRow(QStringLiteral("Código del vendedor"), Edit1);
    Chk1 = new QCheckBox(QStringLiteral("&Detallado"), this);
    Chk1->setChecked(true);
    form->addRow(Chk1);
    layout->addLayout(form);

    auto* grids = new QHBoxLayout;
    DBGrid1 = new data::DataGrid(new data::DataSource(qdet, this), saleColumns(), this);
    DBGrid2 = new data::DataGrid(new data::DataSource(qcc, this), saleColumns(), this);
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGrid2);
    layout->addLayout(grids, 1);
    // Built without columns of its own; the call below picks the fields to show.
    DBGrid3 = new data::DataGrid(new data::DataSource(tabladet, this), {}, this);
    DBGrid3->setVisibleFields({QStringLiteral("CODFAB"), QStringLiteral("ARTZIP"), QStringLiteral("PRUN"),
                               QStringLiteral("CANTIDAD"), QStringLiteral("SUBTOTAL")});
    layout->addWidget(DBGrid3, 1);

    auto* totals = new QFormLayout;
    tprun = new QLineEdit(QStringLiteral("0"), this);
    tprun->setReadOnly(true);
    totals->addRow(QStringLiteral("TOTAL CONTADO"), tprun);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    totals->addRow(QStringLiteral("TOTAL C. CTES."), Edit2);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Calcular"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Cerrar"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);
    // Enter in the seller box does the same as the button. Database calls can throw, and Qt does
    // not support an exception leaving a slot, so the actions run inside guarded.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded(this, [this] { calculate(); }); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { guarded(this, [this] { calculate(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded(this, [this] { print(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    resize(800, 600);
}

void TFcomision::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing puts the date back to today, dropping a day chosen earlier.
    fecha->setDate(ui::Clock::instance().today());
}

// Runs both lists and both sums on the day and seller now in the fields. The totals come from SQL
// sums, not from adding up grid rows. They are returned as well as shown, so that print passes on
// numbers rather than reading formatted text back: cash 1500 and current account 250 give a day()
// of 1750.
SellerDayTotals TFcomision::run(SellerDay::Order order)
{
    dm_.startIfInactive();
    const QVariantMap params = SellerDay::params(fecha->date(), Edit1->text());
    SalesQuery::reopen(*qdet, SellerDay::cashSql(order), params);
    SalesQuery::reopen(*qcc, SellerDay::currentAccountSql(order), params);
    const SellerDayTotals t = SellerDay::totals(dm_.session().transaction(), fecha->date(), Edit1->text());
    tprun->setText(report::formatNumber(t.cash, 2));
    Edit2->setText(report::formatNumber(t.currentAccount, 2));
    return t;
}

void TFcomision::calculate()
{
    // Cleared first, so that a query that fails does not leave the former cash total standing as
    // if it were the new one.
    tprun->setText(QStringLiteral("0"));
    run(SellerDay::Order::ByNumber);
    // Opened after run, when qdet already stands on a sale of the new list.
    tabladet->open();
}

void TFcomision::print()
{
    // Queries again instead of reusing the lists on screen, so a day or seller changed since the
    // last calculation is what gets printed.
    const SellerDayTotals t = run(SellerDay::Order::BySeller);
    auto* report = windows().find<TQRcomi>(QStringLiteral("TQRcomi"));
    if (!report)
        return;
    // The day, seller, totals and detail choice must be in the report before its preview starts.
    report->prepareFor(dm_.session().transaction(), fecha->date(), Edit1->text(), t, Chk1->isChecked());
    report->preview();
    Chk1->isChecked() ? tabladet->close() : tabladet->open();
}

} // namespace backoffice
