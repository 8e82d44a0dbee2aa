/*
 * Lists the categories in a grid over a table of the window's own, with buttons for rows, order
 * and printing. Table, data source and grid form a chain, and a delegate on one column draws a
 * check box whose clicks come back through togglePrintDetail. The table opens when the window is
 * shown, and orderBy reopens it under another index. Printing is supplied from outside through
 * setPrintAction, so this code does not depend on the report.
 */
#include "TFrubros.h"

#include "CheckBoxDelegate.h"
#include "ErrorDictionary.h"
#include "PrintDetail.h"
#include "RowButtons.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/TableDataset.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFrubros::TFrubros(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Frubros"));
    setWindowTitle(QStringLiteral("Rubros"));
    Trubros = new data::TableDataset(dm.session(), QStringLiteral("Trubros"), QStringLiteral("RUBROS"), this);
    Trubros->setIndexFieldNames(QStringLiteral("NRO"));
    // A new category's ID comes from the database; an edited one keeps the ID its articles refer to.
    Trubros->on(data::DatasetEvent::BeforePost, [](data::Dataset& d) {
        // Setting the ID on an edited row would cut it off from its articles, hence the test for
        // Insert.
        if (d.state() == data::DatasetState::Insert)
            d.setValue(QStringLiteral("ID"), 0);
    });
    DSrubros = new data::DataSource(Trubros, this);

    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new data::DataGrid(DSrubros,
        {{QStringLiteral("ID"), QStringLiteral("ID"), data::FieldKind::WholeNumber, {}, {}, false},
         {QStringLiteral("NRO"), QStringLiteral("NRO"), data::FieldKind::WholeNumber},
         {QStringLiteral("RUBRO"), QStringLiteral("RUBRO"), data::FieldKind::UpperCase},
         {QStringLiteral("IMPRIME_DETALLE"), QStringLiteral("IMPRIME_DETALLE"), data::FieldKind::WholeNumber, {},
          [](const QVariant&) { return QString(); }, false}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The cell shows no text: the box stands for the value.
    auto* checkBox = new CheckBoxDelegate(
        [this](int row) { return PrintDetail::checked(Trubros->valueAt(row, QStringLiteral("IMPRIME_DETALLE"))); },
        [this](int row) { togglePrintDetail(row); }, DBGrid1);
    auto placeCheckBox = [this, checkBox] {
        // Delegates are assigned by position, so the column is looked up by name. A negative
        // result means the grid does not have the column at that moment, and nothing is assigned.
        const int c = DBGrid1->column(QStringLiteral("IMPRIME_DETALLE"));
        if (c >= 0)
            DBGrid1->setItemDelegateForColumn(c, checkBox);
    };
    // The delegate is placed on each model reset rather than once here, so the lookup is made
    // against the columns as they stand after the reset.
    connect(DSrubros, &QAbstractItemModel::modelReset, this, placeCheckBox);
    layout->addWidget(DBGrid1, 1);

    Botones = new RowButtons(*Trubros, QStringLiteral("&Nuevo"), this);
    layout->addWidget(Botones);
    auto* orders = new QHBoxLayout;
    BtnOrdenNro = new QPushButton(QStringLiteral("Ordenar X Nro."), this);
    BtnOrdenRubro = new QPushButton(QStringLiteral("Ordenar X Rubro"), this);
    orders->addWidget(BtnOrdenNro);
    orders->addWidget(BtnOrdenRubro);
    orders->addStretch(1);
    BtnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    // Stays disabled until setPrintAction supplies something to run.
    BtnImprimir->setEnabled(false);
    orders->addWidget(BtnImprimir);
    BtnCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    orders->addWidget(BtnCerrar);
    layout->addLayout(orders);
    connect(BtnOrdenNro, &QPushButton::clicked, this, [this] { guarded(this, [this] { orderBy(QStringLiteral("NRO")); }); });
    connect(BtnOrdenRubro, &QPushButton::clicked, this, [this] { guarded(this, [this] { orderBy(QStringLiteral("RUBRO")); }); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        if (print_)
            guarded(this, print_);
    });
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 440);
}

TFrubros::~TFrubros()
{
    // The grid reads the source and the source reads the table, so they go in that order; the
    // child list would start with the table, which was created first.
    delete DBGrid1;
    DBGrid1 = nullptr;
    delete DSrubros;
    DSrubros = nullptr;
    delete Trubros; // before the session it is bound to
    Trubros = nullptr;
}

void TFrubros::setPrintAction(std::function<void()> print)
{
    print_ = std::move(print);
    // An empty function disables the button again, so the button's state follows whether there is
    // an action.
    BtnImprimir->setEnabled(bool(print_));
}

void TFrubros::orderBy(const QString& field)
{
    // The order is changed only while the table is closed; the rows are then read afresh under the
    // new index.
    Trubros->close();
    Trubros->setIndexFieldNames(field);
    Trubros->open();
}

void TFrubros::togglePrintDetail(int row)
{
    guarded(this, [this, row] {
        // The click may fall on a row other than the current one, and toggle gets only the table,
        // not a row number. Moving first makes the clicked row the one it changes.
        Trubros->moveTo(row);
        PrintDetail::toggle(*Trubros);
    });
    // Repaints the boxes from the table's values, since the delegate draws what valueAt returns at
    // that time.
    DBGrid1->viewport()->update();
}

void TFrubros::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        // This is the data module's category table, separate from the grid's own Trubros opened
        // next.
        dm_.IBTrubros->open();
        Trubros->open();
    });
}

} // namespace backoffice
