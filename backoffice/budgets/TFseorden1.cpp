/*
 * Lets the user find a stored budget by date and customer, then print it or delete them all. The
 * grid, search and print share one query, dm.Qmfac: search fills it with the matching budgets, and
 * print takes its current row and reopens it on that budget alone for the report to read. Showing
 * the window, changing the date and clearing the budgets each run search again. Slots that touch
 * the database go through guarded.
 */
#include "TFseorden1.h"

#include "Budget.h"
#include "ErrorDictionary.h"
#include "FixedTexts.h"
#include "TFrepPresup.h"
#include "TfrmPreview.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFseorden1::TFseorden1(Tdm& dm, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), dm_(dm)
{
    setObjectName(QStringLiteral("Fseorden1"));
    setWindowTitle(QStringLiteral("Seleccione un PRESUPUESTO para imprimir."));
    buildControls();
}

void TFseorden1::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The date is set before dateChanged is connected further down, so building the window runs no
    // search; the first one comes from showEvent.
    Fecha1 = new QDateEdit(ui::Clock::instance().today(), this);
    Fecha1->setObjectName(QStringLiteral("Fecha1"));
    Fecha1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Fecha"), Fecha1);
    np = new data::FinderEdit(this);
    np->setObjectName(QStringLiteral("np"));
    np->setDataset(dm_.CLI, QStringLiteral("NOMBRE"));
    form->addRow(QStringLiteral("Nombre del CLIENTE"), np);
    layout->addLayout(form);
    Grid = new data::DataGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDataSource(dm_.dataSource(dm_.Qmfac));
    Grid->setVisibleFields({QStringLiteral("NRO"), QStringLiteral("NOMBRECLI"), QStringLiteral("TOTAL")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    BBorrar = new QPushButton(QStringLiteral("&Borrar Todo"), this);
    BBorrar->setObjectName(QStringLiteral("BBorrar"));
    for (QPushButton* b : {BOK, BCancelar, BBorrar})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(Fecha1, &QDateEdit::dateChanged, this, [this] { guarded(this, [this] { search(); }); });
    connect(BOK, &QPushButton::clicked, this, [this] { guarded(this, [this] { print(); }); });
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BBorrar, &QPushButton::clicked, this, [this] { guarded(this, [this] { clearAll(); }); });
}

// Runs at each show, which also rebuilds the list after print has narrowed the shared query to a
// single budget. CLI is opened here because the customer finder looks names up in it.
void TFseorden1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!dm_.CLI->active())
            dm_.CLI->open();
        search();
    });
}

// Both conditions are equalities, so a customer is found only by the full stored name. With no
// name typed the SQL has just :fec; with one it also has :cli, and exactly the parameters in the
// text are set. Clearing them first keeps a :cli of an earlier search out of a query by date
// alone.
void TFseorden1::search()
{
    data::QueryDataset& q = *dm_.Qmfac;
    q.close();
    q.clearParams();
    if (np->text().isEmpty()) {
        q.setSql(QStringList{QStringLiteral("Select * From minifac"), QStringLiteral("Where Fecha= :fec")});
    } else {
        q.setSql(QStringList{QStringLiteral("Select * From minifac"), QStringLiteral("Where Fecha= :fec"),
                             QStringLiteral("and Nombrecli = :cli")});
        q.setParam(QStringLiteral("cli"), np->text());
    }
    q.setParam(QStringLiteral("fec"), Fecha1->date());
    dm_.startIfInactive();
    q.open();
}

void TFseorden1::print()
{
    data::QueryDataset& budgets = *dm_.Qmfac;
    if (!budgets.active() || budgets.isEmpty()) {
        ui::DialogService::instance().warning(this, QStringLiteral("Seleccione un presupuesto para imprimir."), applicationTitle());
        return;
    }
    if (!dm_.IBTEmpre->active())
        dm_.IBTEmpre->open();
    // ID and TOTAL must be read before the close below, since the same query is then reopened for
    // this one ID.
    const qint64 id = budgets.value(QStringLiteral("ID")).toLongLong();
    const double total = budgets.asDouble(QStringLiteral("TOTAL"));
    budgets.close();
    budgets.clearParams();
    budgets.setSql(QStringList{QStringLiteral("Select * From MiniFac"), QStringLiteral("Where ID= :ida")});
    budgets.setParam(QStringLiteral("ida"), id);
    budgets.open();
    data::QueryDataset& lines = *dm_.qmdet;
    lines.close();
    lines.clearParams();
    lines.setSql(QStringList{QStringLiteral("Select * From MiniDet"), QStringLiteral("Where IDMinifac= :ida")});
    lines.setParam(QStringLiteral("ida"), id);
    lines.open();
    // This dialog stays on top of other windows, so it is closed, along with the budget window if
    // one was set, before the preview appears.
    close();
    if (budgetWindow_)
        budgetWindow_->close();
    auto* form = new TFrepPresup(dm_);
    // Both labels get the TOTAL stored with the budget, not a sum of its lines; 1234.5 prints as
    // 1234.50.
    const QString totalText = QString::number(total, 'f', 2);
    form->QRLabelSubtotal->setText(totalText);
    form->QRLabelTotal->setText(totalText);
    // The report has no parent, so this connection is what frees it. It has to be made before
    // preview starts.
    connect(form, &report::Report::afterPreview, form, &QObject::deleteLater);
    TfrmPreview::useFor(*form);
    form->preview();
}

// The date and customer on screen play no part: deleteAll receives only the transaction and the
// commit to run. The search afterwards brings the grid up to date.
void TFseorden1::clearAll()
{
    if (!ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea borrar todos los presupuestos guardados?"),
                                               applicationTitle()))
        return;
    dm_.startIfInactive();
    Budget::deleteAll(dm_.session().transaction(), [this] { dm_.commitRetaining(); });
    search();
}

} // namespace backoffice
