/*
 * Shows stored purchase invoices with the lines of the selected one, and lets the user filter by
 * date, delete, and go on to payments or an article card. Tcompras drives the window: IBTable2
 * follows its current row, SumList1 adds up the line subtotals for the Totcom label, and
 * invoiceMoved passes the row's key to the follower. Deletions go through StoredPurchases, are
 * then committed, and only after that are the datasets read again. The two callbacks are set from
 * outside and may be absent.
 */
#include "TCCompras.h"

#include "DepositMode.h"
#include "ErrorDictionary.h"
#include "StoredPurchases.h"
#include "TWArticulos.h"
#include "Tdm.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/SumList.h"
#include "data/TableDataset.h"
#include "report/Format.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
const QString kConfirmDelete = QStringLiteral("¿Desea eliminar el registro?");

// The object name lets the button be found by name. The parent widget owns the button; the layout
// only places it.
QPushButton* button(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    bar->addWidget(b);
    return b;
}
} // namespace

// Qt::Window makes this a separate window although it has a parent, which still owns it.
TCCompras::TCCompras(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("CCompras"));
    setWindowTitle(QStringLiteral("Consulta de facturas de Compras"));
    Tcompras = new data::TableDataset(dm.session(), QStringLiteral("Tcompras"), QStringLiteral("COMPRAS"), this);
    Tcompras->setIndexFieldNames(QStringLiteral("ID"));
    IBTable2 = new data::TableDataset(dm.session(), QStringLiteral("IBTable2"), QStringLiteral("DETCOMPRAS"), this);
    // Restricts the lines to those whose IDCOMPRAS equals the ID of the current invoice.
    IBTable2->setMasterLink(Tcompras, QStringLiteral("ID"), QStringLiteral("IDCOMPRAS"));
    // Worked out per row and not rounded here: 3 at 12.50 gives 37.5. Two decimals are applied
    // only for display, in the grid column and the total label.
    IBTable2->addComputedField(QStringLiteral("subtotal"), [](const data::RowRef& r) {
        return QVariant(r.asDouble(QStringLiteral("CANTIDAD")) * r.asDouble(QStringLiteral("COSTO")));
    });
    // subtotal is the only field summed, hence sum(0) where the label is filled.
    SumList1 = new data::SumList(IBTable2, {QStringLiteral("subtotal")}, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Buscar Nº de factura:"), this));
    NFAC = new data::FinderEdit(this);
    NFAC->setObjectName(QStringLiteral("NFAC"));
    NFAC->setDataset(Tcompras, QStringLiteral("NROFAC"));
    top->addWidget(NFAC);
    top->addWidget(new QLabel(QStringLiteral("PROVEEDOR Nº"), this));
    DBEdit1 = new QLabel(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    top->addWidget(DBEdit1);
    layout->addLayout(top);

    PanelFechas = new QWidget(this);
    auto* dates = new QHBoxLayout(PanelFechas);
    dates->addWidget(new QLabel(QStringLiteral("Mostrar facturas:  Desde"), PanelFechas));
    // Both dates start at the application clock's today, so pressing OK without changing them
    // shows today's invoices only.
    F1 = new QDateEdit(ui::Clock::instance().today(), PanelFechas);
    F1->setObjectName(QStringLiteral("F1"));
    dates->addWidget(F1);
    dates->addWidget(new QLabel(QStringLiteral("Hasta"), PanelFechas));
    F2 = new QDateEdit(ui::Clock::instance().today(), PanelFechas);
    F2->setObjectName(QStringLiteral("F2"));
    dates->addWidget(F2);
    SpeedButton1 = button(PanelFechas, dates, "SpeedButton1", QStringLiteral("&OK"));
    BitBtn2 = button(PanelFechas, dates, "BitBtn2", QStringLiteral("&Cancelar"));
    // The date row stays hidden until SpeedButton4 shows it; applying or cancelling the filter
    // hides it again.
    PanelFechas->hide();
    layout->addWidget(PanelFechas);

    auto* headerSource = new data::DataSource(Tcompras, this);
    DBGrid1 = new data::DataGrid(headerSource,
        {{QStringLiteral("CONDICION"), QStringLiteral("CONDICION")}, {QStringLiteral("TIPOFAC"), QStringLiteral("TIPO")},
            {QStringLiteral("NROFAC"), QStringLiteral("Nº FAC")}, {QStringLiteral("NROFAC1"), QStringLiteral("Nº PV")},
            {QStringLiteral("NROFAC2"), QStringLiteral("Nº FAC.")}, {QStringLiteral("FECHAFAC"), QStringLiteral("FECHA")},
            {QStringLiteral("TOTAL"), QStringLiteral("TOTAL")}, {QStringLiteral("ESTADO"), QStringLiteral("ESTADO")}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Neither grid can be edited in place, so stored purchases change here only through the delete
    // commands, which ask first.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(new QLabel(QStringLiteral("DETALLE DE LA FACTURA"), this));
    auto* lineSource = new data::DataSource(IBTable2, this);
    const auto twoDecimals = [](const QVariant& v) { return report::formatValue(v, report::Format::number(2)); };
    DBGrid2 = new data::DataGrid(lineSource,
        {{QStringLiteral("CODFAB"), QStringLiteral("Código de Fabricante")}, {QStringLiteral("ARTICULO"), QStringLiteral("ARTICULO")},
            {QStringLiteral("IDART"), QStringLiteral("Nº ART")}, {QStringLiteral("CANTIDAD"), QStringLiteral("Cantidad")},
            {QStringLiteral("COSTO"), QStringLiteral("Costo")},
            {QStringLiteral("subtotal"), QStringLiteral("SUBTOTAL"), data::FieldKind::Number, {}, twoDecimals, false}},
        this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid2, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Ver Ficha completa del articulo"), this, &TCCompras::showArticleCard);
    PopupMenu1->addAction(QStringLiteral("ELIMINAR ARTICULO"), this, &TCCompras::removeArticle);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area Qt reports this position in viewport coordinates, so it is mapped from the
    // viewport and not from the grid itself.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(at)); });

    auto* foot = new QHBoxLayout;
    SpeedButton4 = button(this, foot, "SpeedButton4", QStringLiteral("Rango de &Fechas"));
    SpeedButton4->setToolTip(QStringLiteral("Filtrar por fecha."));
    VerPago = button(this, foot, "VerPago", QStringLiteral("&Ver PAGOS"));
    SpeedButton2 = button(this, foot, "SpeedButton2", QStringLiteral("&Borrar factura"));
    SpeedButton2->setToolTip(QStringLiteral("Elimina el comprobante seleccionado. Se revierten los cambios hechos a los "
                                            "artículos (cantidad, precio de costo y precio de venta)."));
    SpeedButton3 = button(this, foot, "SpeedButton3", QStringLiteral("&Refrescar"));
    BitBtn1 = button(this, foot, "BitBtn1", QStringLiteral("&Salir"));
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("TOTAL"), this));
    Totcom = new QLabel(this);
    Totcom->setObjectName(QStringLiteral("Totcom"));
    foot->addWidget(Totcom);
    layout->addLayout(foot);

    // These connections are made before the data is loaded at the end of the constructor, so the
    // first sum and the first row already reach the labels.
    connect(SumList1, &data::SumList::changed, this, [this] {
        Totcom->setText(QStringLiteral("%1 $").arg(report::formatNumber(SumList1->sum(0), 2)));
    });
    connect(Tcompras, &data::Dataset::currentChanged, this, &TCCompras::invoiceMoved);
    connect(SpeedButton4, &QPushButton::clicked, PanelFechas, &QWidget::show);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCCompras::applyFilter);
    // Drops the filter as well as hiding the row, so all invoices are listed again. F1 and F2 keep
    // their dates for the next use.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Tcompras->clearFilter();
        PanelFechas->hide();
    });
    connect(VerPago, &QPushButton::clicked, this, [this] {
        // With no invoice selected, or no opener set, payments are not opened, but the window
        // closes all the same. The key is read before closing.
        if (openPayments_ && Tcompras->active() && !Tcompras->isEmpty())
            openPayments_(Tcompras->asInt(QStringLiteral("ID")));
        close();
    });
    connect(SpeedButton2, &QPushButton::clicked, this, &TCCompras::removeInvoice);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { guarded(this, [this] { refresh(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // Loading comes last, when the widgets it updates exist. The session is started before either
    // dataset opens, and the header opens before the lines that depend on its row. No follower can
    // be set yet, so this invoiceMoved fills only the supplier label.
    guarded(this, [this] {
        dm_.startIfInactive();
        Tcompras->open();
        IBTable2->open();
        SumList1->recalculate();
        invoiceMoved();
    });
}

void TCCompras::invoiceMoved()
{
    // A closed or empty dataset has no row to read, so the label is cleared and the follower gets
    // 0. Other methods call this directly besides the signal, so a follower must cope with hearing
    // the same invoice twice.
    const bool has = Tcompras->active() && !Tcompras->isEmpty();
    DBEdit1->setText(has ? Tcompras->asString(QStringLiteral("IDPROV")) : QString());
    if (follow_)
        follow_(has ? Tcompras->asInt(QStringLiteral("ID")) : 0);
}

void TCCompras::applyFilter()
{
    // The predicate keeps copies of the two dates, so later changes in the boxes have no effect
    // until OK is pressed again.
    Tcompras->setFilter(StoredPurchases::dateFilter(F1->date(), F2->date()));
    PanelFechas->hide();
    // The filter may have hidden the invoice shown so far, or all of them, so the label and the
    // follower are brought up to date explicitly.
    invoiceMoved();
}

void TCCompras::refresh()
{
    // The lines close before their header and open after it, because their link needs the header's
    // current row. The sum and the follower come last, once both datasets hold fresh rows. The
    // selected invoice is not remembered here.
    IBTable2->close();
    Tcompras->close();
    Tcompras->open();
    IBTable2->open();
    SumList1->recalculate();
    invoiceMoved();
}

void TCCompras::removeInvoice()
{
    // The tests run from left to right, so the user is asked only when there is an invoice to
    // delete.
    if (!Tcompras->active() || Tcompras->isEmpty()
        || !ui::DialogService::instance().confirm(this, kConfirmDelete))
        return;
    // The key is taken before the delete, as refresh may leave another row current.
    const qint64 id = Tcompras->asInt(QStringLiteral("ID"));
    guarded(this, [&] {
        StoredPurchases::deleteInvoice(dm_.session().transaction(), id);
        // An exception in the delete skips both the commit and the reload. After a commit, refresh
        // reads both datasets again because header and lines are gone.
        dm_.commitRetaining();
        refresh();
    });
}

void TCCompras::removeArticle()
{
    if (!IBTable2->active() || IBTable2->isEmpty()
        || !ui::DialogService::instance().confirm(this, kConfirmDelete))
        return;
    // This is the line's own ID, not the article's: only this entry of the invoice is deleted.
    const qint64 id = IBTable2->asInt(QStringLiteral("ID"));
    guarded(this, [&] {
        StoredPurchases::deleteLine(dm_.session().transaction(), id);
        dm_.commitRetaining();
        // The header dataset is not reloaded, so the selected invoice stays current. The sum has
        // to be recalculated for Totcom to drop the deleted line.
        IBTable2->refresh();
        SumList1->recalculate();
    });
}

void TCCompras::showArticleCard()
{
    // The mode check comes first, so a refusal there ends the command before the lines are looked
    // at.
    if (!requireFullMode(this) || !IBTable2->active() || IBTable2->isEmpty())
        return;
    const QString code = IBTable2->asString(QStringLiteral("CODFAB"));
    auto* card = windows().find<TWArticulos>(QStringLiteral("TWArticulos"));
    guarded(this, [&] {
        card->showCard();
        card->EdCodFab->setText(code);
        // QLineEdit clears its modified flag in setText, so the flag has to be set afterwards for
        // the code to count as typed.
        card->EdCodFab->setModified(true);
        // Moves the article dataset to the line's manufacturer code, ignoring case, so "ab12" also
        // finds "AB12".
        card->IBArticulos->locate(QStringLiteral("CODFAB"), code, int(data::LocateOption::CaseInsensitive));
    });
    close();
}

} // namespace backoffice
