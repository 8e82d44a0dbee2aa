/*
 * Puts a navigator and linked edits over the dataset of one CashFundTable, all through the data
 * source DSfondo. The constructor makes that source and its captions first and the controls after;
 * the rows are read only when the window is shown. Checking and committing a row stay with the
 * table, through its dataset events.
 */
#include "cashfund/TFondoCaja.h"

#include "data/ErrorHandler.h"
#include "schema/ValueCodes.h"

#include "ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashfund {

using ui::named;

// The session receives a callable instead of a transaction, so the till's transaction is asked for
// when the session needs it. The table is built on session_, which therefore has to stay declared
// before table_ in the class.
TFondoCaja::TFondoCaja(std::function<db::Transaction&()> transaction, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      session_([transaction = std::move(transaction)]() -> db::Transaction* { return &transaction(); }),
      table_(session_)
{
    setObjectName(QStringLiteral("FondoCaja"));
    setWindowTitle(QStringLiteral("Fondo de Caja"));
    // Needed before createControls(), where the navigator and the field links take DSfondo.
    DSfondo = new data::DataSource(&table_.dataset(), this);
    for (const QString& c : CashFundTable::columns())
    {
        data::FieldDisplay d;
        d.caption = CashFundTable::caption(c);
        DSfondo->setFieldDisplay(c, d);
    }
    createControls();
}

void TFondoCaja::createControls()
{
    auto* main = new QVBoxLayout(this);
    DBNavigator1 = named(new data::Navigator(this), "DBNavigator1");
    DBNavigator1->setDataSource(DSfondo);
    DBNavigator1->setReportErrors(true);
    main->addWidget(DBNavigator1);

    auto* form = new QFormLayout();
    DBFecha = named(new QLineEdit(this), "DBFecha");
    DBCaja = named(new QLineEdit(this), "DBCaja");
    DBDescripcion = named(new QComboBox(this), "DBDescripcion");
    // The one item is an offer: another description can be typed over it.
    DBDescripcion->setEditable(true);
    DBDescripcion->addItem(QString::fromLatin1(codes::CashFund));
    DBImporte = named(new QLineEdit(this), "DBImporte");
    DBHora = named(new QLineEdit(this), "DBHora");
    form->addRow(QStringLiteral("Fecha"), DBFecha);
    form->addRow(QStringLiteral("N° de Punto de Venta"), DBCaja);
    form->addRow(QStringLiteral("Descripción"), DBDescripcion);
    auto* importe = new QHBoxLayout();
    importe->addWidget(new QLabel(QStringLiteral("$"), this));
    importe->addWidget(DBImporte, 1);
    form->addRow(QStringLiteral("Importe"), importe);
    form->addRow(QStringLiteral("Hora"), DBHora);
    main->addLayout(form);
    main->addWidget(new QLabel(QStringLiteral("Guarde los cambios antes de cerrar la ficha"), this));
    BCerrar = named(new QPushButton(QStringLiteral("&Cerrar"), this), "BCerrar");
    main->addWidget(BCerrar, 0, Qt::AlignRight);

    // Each link ties an edit to its column. The kind says how the typed text is read, and the
    // caption is the same one checkRow() uses. DESCRIPCION goes without either; it is also the
    // column that may stay empty.
    links_ = new data::FieldLinks(DSfondo, this);
    links_->link(DBFecha, QStringLiteral("FECHA"), data::FieldKind::Date, CashFundTable::caption(QStringLiteral("FECHA")));
    links_->link(DBCaja, QStringLiteral("CAJA"), data::FieldKind::WholeNumber, CashFundTable::caption(QStringLiteral("CAJA")));
    links_->link(DBDescripcion, QStringLiteral("DESCRIPCION"));
    links_->link(DBImporte, QStringLiteral("IMPORTE"), data::FieldKind::Number, CashFundTable::caption(QStringLiteral("IMPORTE")));
    links_->link(DBHora, QStringLiteral("HORA"), data::FieldKind::Text, CashFundTable::caption(QStringLiteral("HORA")));
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
}

void TFondoCaja::showEvent(QShowEvent* event)
{
    // Reading here rather than in the constructor gives a fresh view of FONDO each time the window
    // comes up.
    QWidget::showEvent(event);
    FormShow();
}

void TFondoCaja::FormShow()
{
    // Nothing in this class closes the dataset, so a second show finds it active and refreshes it
    // instead of opening it again.
    data::runReported(this, [this] {
        data::QueryDataset& d = table_.dataset();
        if (d.active())
            d.refresh();
        else
            d.open();
    });
}

} // namespace cashfund
