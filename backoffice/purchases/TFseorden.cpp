/*
 * Lists the purchase orders of one date and lets the user print one or delete them all. The grid
 * shows the data module's shared IBQOcompras dataset, and both showDate() and print() rewrite its
 * statement, so whichever ran last decides what the grid holds. Showing the window or changing the
 * date reloads the list. Printing takes the key of the current row, narrows the dataset to that
 * order, fills a TFreporden, closes this window and opens the preview.
 */
#include "TFseorden.h"

#include "ErrorDictionary.h"
#include "TFreporden.h"
#include "Tdm.h"
#include "TfrmPreview.h"
#include "data/DataGrid.h"
#include "data/QueryDataset.h"
#include "data/TableDataset.h"
#include "db/UnitRunner.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFseorden::TFseorden(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fseorden"));
    setWindowTitle(QStringLiteral("Seleccione una orden"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Fecha"), this));
    Fecha1 = new QDateEdit(ui::Clock::instance().today(), this);
    Fecha1->setObjectName(QStringLiteral("Fecha1"));
    Fecha1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Fecha1->setCalendarPopup(true);
    top->addWidget(Fecha1);
    layout->addLayout(top);
    // Bound to the shared dataset and not to a copy, so the grid follows each reopening, and its
    // current row is the one print() reads.
    DBGrid1 = new data::DataGrid(dm.dataSource(dm.IBQOcompras),
        {{QStringLiteral("NROFAC"), QStringLiteral("NRO. Orden")}, {QStringLiteral("NOMBRE"), QStringLiteral("NOMBRE Proveedor")}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);
    auto* bar = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BBorrarTodo = new QPushButton(QStringLiteral("&Borrar Todo"), this);
    for (QPushButton* b : {BOK, BCancelar, BBorrarTodo})
        bar->addWidget(b);
    layout->addLayout(bar);

    // Connected after the date was given to the constructor of the editor, so building the window
    // runs no query; the first list comes from showEvent().
    connect(Fecha1, &QDateEdit::dateChanged, this, [this] { guarded(this, [this] { showDate(); }); });
    connect(BOK, &QPushButton::clicked, this, [this] { print(); });
    connect(BCancelar, &QPushButton::clicked, this, &QWidget::close);
    connect(BBorrarTodo, &QPushButton::clicked, this, [this] { guarded(this, [this] { clearAll(); }); });
}

// Reloading at each show also brings back the date's list after print() has narrowed the dataset
// to one order.
void TFseorden::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] { showDate(); });
}

// The dataset is closed before its statement and parameter change, then opened again for the
// chosen day. The transaction is started first if none is active.
void TFseorden::showDate()
{
    dm_.startIfInactive();
    dm_.IBQOcompras->close();
    dm_.IBQOcompras->setSql({QStringLiteral("Select * From Ocompras"), QStringLiteral("Where Fechafac= :fec")});
    dm_.IBQOcompras->setParam(QStringLiteral("fec"), Fecha1->date());
    dm_.IBQOcompras->open();
}

// Returns null when the list is closed or empty. Otherwise the result is set after fill() has
// returned, so a failure before that point yields no report.
TFreporden* TFseorden::print()
{
    if (!dm_.IBQOcompras->active() || dm_.IBQOcompras->isEmpty())
        return nullptr;
    // Read before the dataset is closed below, since the current row is lost at that moment.
    const qint64 id = dm_.IBQOcompras->asInt(QStringLiteral("ID"));
    TFreporden* printed = nullptr;
    guarded(this, [&] {
        dm_.IBQOcompras->close();
        dm_.IBQOcompras->setSql({QStringLiteral("Select * From Ocompras"), QStringLiteral("Where ID= :ida")});
        dm_.IBQOcompras->setParam(QStringLiteral("ida"), id);
        dm_.IBQOcompras->open();
        // The window is the parent, so the report goes with it at the latest; when a preview
        // opens, its destruction releases the report earlier.
        auto* report = new TFreporden(this);
        report->fill(dm_.session().transaction(), id);
        close();
        printed = report;
        if (TfrmPreview* preview = TfrmPreview::showPreview(*report, 1))
            connect(preview, &QObject::destroyed, report, &QObject::deleteLater);
    });
    return printed;
}

// Neither delete has a condition, so the orders of every date go, not just those listed for the
// day on screen. Nothing happens unless the user confirms.
void TFseorden::clearAll()
{
    if (!ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?")))
        return;
    dm_.startIfInactive();
    db::Transaction& tr = dm_.session().transaction();
    db::UnitRunner(tr).run(QStringLiteral("BORRA_ORDENES"), [&] {
        // Lines go before their orders, so no line is left pointing at an order that is already
        // deleted.
        db::Query(tr, QStringLiteral("delete from DETOCOMPRAS")).exec();
        db::Query(tr, QStringLiteral("delete from OCOMPRAS")).exec();
    });
    // Commits the deletion before the day's list is read again.
    dm_.commitAndReopen();
    showDate();
}

} // namespace backoffice
