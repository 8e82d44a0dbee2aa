/*
 * Lists vouchers by date, till, cashier and kind, shows their lines and totals, and starts the
 * actions on them. The voucher and line datasets belong to the data module, so this window steers
 * shared datasets rather than its own. applyFilter is the centre: it turns the controls into a
 * VoucherFilter, reloads the list and computes the totals. A move in the voucher list triggers
 * loadLines, which reloads the line grid. Returns, export and printing all work on whatever those
 * datasets and grids currently hold.
 */
#include "TFresumen.h"

#include "ErrorDictionary.h"
#include "GridPrintDialog.h"
#include "GridReport.h"
#include "SaleCorrections.h"
#include "SalesFigures.h"
#include "SalesQuery.h"
#include "SalesWidgets.h"
#include "Tdm.h"
#include "WholeNumber.h"
#include "WindowRegistry.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "exchange/CsvWriter.h"
#include "exchange/DatasetRowSource.h"
#include "exchange/FieldSelection.h"
#include "report/Format.h"
#include "report/StandardPreview.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"
#include "ui/ShowWindow.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

namespace {
const QString kPrintSettings = QStringLiteral("c:\\Brenwick\\resumen.ini");

// Starts on today's date. It is set at construction and not on each showing, so a chosen period
// survives closing and reopening the window.
QDateEdit* dateEdit(QWidget* parent, const QString& name)
{
    QDateEdit* e = salesDateEdit(parent, name);
    e->setDate(ui::Clock::instance().today());
    return e;
}

QLineEdit* totalBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}
} // namespace

TFresumen::TFresumen(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fresumen"));
    setWindowTitle(QStringLiteral("Resumen de comprobantes"));
    // Must come first: the calls below write to controls that do not exist until it has run.
    createControls();
    showTotals({});
    // Dots mark that no filter has been applied yet; applyFilter replaces them with the total.
    LabTotal->setText(QStringLiteral("$......"));
    guarded(this, [this] { loadCashiers(); });
    // The lines follow the voucher the list is on.
    connect(dm_.IBQFac, &data::Dataset::currentChanged, this, [this] { guarded(this, [this] { loadLines(); }); });
    resize(1000, 700);
}

void TFresumen::createControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QGroupBox(QStringLiteral("SELECCIONE LA FECHA Y TIPO DE RESUMEN"), this);
    auto* filterLayout = new QHBoxLayout(filter);
    auto* form = new QFormLayout;
    fecha = dateEdit(filter, QStringLiteral("fecha"));
    form->addRow(QStringLiteral("&FECHA Desde"), fecha);
    fecha2 = dateEdit(filter, QStringLiteral("fecha2"));
    form->addRow(QStringLiteral("FECHA &Hasta"), fecha2);
    Eturno = new QLineEdit(QStringLiteral("1"), filter);
    Eturno->setObjectName(QStringLiteral("Eturno"));
    form->addRow(QStringLiteral("CA&JA"), Eturno);
    cajero = new QComboBox(filter);
    cajero->setObjectName(QStringLiteral("cajero"));
    form->addRow(QStringLiteral("Cajero"), cajero);
    filterLayout->addLayout(form);

    r1 = new QGroupBox(QStringLiteral("Tipo de comprobantes"), filter);
    r1->setObjectName(QStringLiteral("r1"));
    r1Items = new QButtonGroup(r1);
    auto* kinds = new QGridLayout(r1);
    // The position in this list is the button's id, and applyFilter casts that id to VoucherKind.
    // Reordering or inserting a caption therefore changes what a choice means unless the
    // enumeration changes with it.
    const QStringList items = {"T&odos", "&Solo Factura A", "&Presupuestos", "&TARJETAS", "&CHEQUES",
                               "&BONOS-CUPONES", "&REMITOS", "&OTROS MEDIOS"};
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], r1);
        r1Items->addButton(item, i);
        // Fills columns of four from top to bottom: item 5 goes to row 1, column 1.
        kinds->addWidget(item, i % 4, i / 4);
    }
    r1Items->button(0)->setChecked(true);
    filterLayout->addWidget(r1);

    auto* buttons = new QGridLayout;
    // Creates a button in the member passed by reference and connects it to a method of this
    // window. The inner lambdas copy the method pointer, because they run long after this helper
    // has gone out of scope.
    auto button = [&](QPushButton*& b, const QString& caption, int row, int column, void (TFresumen::*action)()) {
        b = new QPushButton(caption, filter);
        buttons->addWidget(b, row, column);
        connect(b, &QPushButton::clicked, this, [this, action] { guarded(this, [this, action] { (this->*action)(); }); });
    };
    button(BAplicar, QStringLiteral("&Aplicar"), 0, 0, &TFresumen::applyFilter);
    BAplicar->setToolTip(QStringLiteral("Aplicar filtro"));
    button(BCancelar, QStringLiteral("Ca&ncelar"), 0, 1, &TFresumen::cancelFilter);
    BCancelar->setToolTip(QStringLiteral("Cancelar filtro"));
    button(BBorrar, QStringLiteral("&BORRAR TODO"), 1, 0, &TFresumen::deleteAll);
    button(BExportar, QStringLiteral("&Exportar Libro IVA"), 1, 1, &TFresumen::exportVatBook);
    button(BImprimir, QStringLiteral("Imprimir Resúmen"), 2, 0, &TFresumen::printSummary);
    button(BCtaCte, QStringLiteral("CTA. CTE"), 2, 1, &TFresumen::showCurrentAccount);
    button(BVentasArt, QStringLiteral("Ventas x Art."), 3, 0, &TFresumen::showSalesByArticle);
    // Made without the helper, as close is a QWidget slot and not one of this window's actions.
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), filter);
    buttons->addWidget(BCerrar, 3, 1);
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    filterLayout->addLayout(buttons);
    layout->addWidget(filter);

    auto* finder = new QHBoxLayout;
    finder->addWidget(new QLabel(QStringLiteral("BUSCAR POR Nº DE TICKET"), this));
    NF = new data::FinderEdit(this);
    NF->setObjectName(QStringLiteral("NF"));
    finder->addWidget(NF);
    finder->addStretch();
    layout->addLayout(finder);

    // exportVatBook pairs its field list with these captions by position, so adding, removing or
    // moving a column here needs the same change there.
    DBGrid1 = new data::DataGrid(dm_.dataSource(dm_.IBQFac),
        {{QStringLiteral("IDCA"), QStringLiteral("IDCA"), data::FieldKind::WholeNumber, {}, {}, false},
         {QStringLiteral("NRO"), QStringLiteral("NRO"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("COMPRADOR"), QStringLiteral("RAZON SOCIAL"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("CUIT"), QStringLiteral("CUIT"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("FECHA"), QStringLiteral("FECHA"), data::FieldKind::Date, {}, {}, false},
         {QStringLiteral("NCUPON"), QStringLiteral("LETRA"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("FPAGO"), QStringLiteral("FPAGO"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), data::FieldKind::Number, {}, twoDecimals, false}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 2);
    NF->setDataset(dm_.IBQFac, QStringLiteral("NRO"));

    DBGrid2 = new data::DataGrid(dm_.dataSource(dm_.IBQDet),
        {{QStringLiteral("ARTZIP"), QStringLiteral("ARTICULO"), data::FieldKind::Text, {}, {}, false},
         {QStringLiteral("CANTIDAD"), QStringLiteral("CANTIDAD"), data::FieldKind::Number, {}, twoDecimals, false},
         {QStringLiteral("PRUN"), QStringLiteral("PRECIO"), data::FieldKind::Number, {}, twoDecimals, false},
         {QStringLiteral("SUBTOTAL"), QStringLiteral("SUBTOTAL"), data::FieldKind::Number, {}, twoDecimals, false},
         {QStringLiteral("DESCUENTOS"), QStringLiteral("DESCUENTOS"), data::FieldKind::Number, {}, twoDecimals, false}},
        this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    // With this policy Qt builds the context menu from the grid's own actions, so adding the
    // action below is enough to offer it on a right click.
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    Devolucion1 = new QAction(QStringLiteral("DEVOLUCION"), DBGrid2);
    DBGrid2->addAction(Devolucion1);
    connect(Devolucion1, &QAction::triggered, this, [this] { guarded(this, [this] { showReturns(); }); });
    layout->addWidget(DBGrid2, 1);

    auto* totals = new QHBoxLayout;
    auto addTotal = [&](const QString& caption, QLineEdit* box) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(box);
    };
    Cuneto = totalBox(this, QStringLiteral("Cuneto"));
    Cuiva = totalBox(this, QStringLiteral("Cuiva"));
    cutotal = totalBox(this, QStringLiteral("cutotal"));
    CANT_COMP = totalBox(this, QStringLiteral("CANT_COMP"));
    addTotal(QStringLiteral("TOTAL NETO"), Cuneto);
    addTotal(QStringLiteral("IVA TOTAL"), Cuiva);
    addTotal(QStringLiteral("TOTAL"), cutotal);
    addTotal(QStringLiteral("Cantidad de comprobantes"), CANT_COMP);
    totals->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    LabTotal = new QLabel(this);
    LabTotal->setObjectName(QStringLiteral("LabTotal"));
    totals->addWidget(LabTotal);
    layout->addLayout(totals);
}

void TFresumen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fecha->setFocus();
}

void TFresumen::loadCashiers()
{
    cajero->clear();
    // The blank first entry carries an invalid QVariant, which applyFilter takes as no restriction
    // by cashier. The other entries carry the cashier's ID.
    cajero->addItem(QString(), QVariant());
    dm_.startIfInactive();
    db::Query q(dm_.session().transaction(), QStringLiteral("select ID, NOMBRE from CAJEROS order by NOMBRE"));
    q.exec();
    while (q.next())
        cajero->addItem(q.asString(QStringLiteral("NOMBRE")), q.value(0));
}

QString TFresumen::moneyText(double value)
{
    // The sign goes before the currency symbol and the number is formatted from its absolute
    // value, so -1234.5 has a single minus, as in "-$ " followed by 1234.5 with three decimals.
    return (value < 0 ? QStringLiteral("-$ ") : QStringLiteral("$ ")) + report::formatNumber(std::abs(value), 3);
}

void TFresumen::showTotals(const VoucherTotals& t)
{
    Cuneto->setText(moneyText(t.net));
    Cuiva->setText(moneyText(t.vat));
    cutotal->setText(moneyText(t.total));
    CANT_COMP->setText(QString::number(t.count));
}

// Checks the till, builds the filter, then refreshes list, totals and lines in that order. It also
// serves showReturns, which uses it to reload everything after a correction.
void TFresumen::applyFilter()
{
    const WholeNumber till = WholeNumber::parse(Eturno->text());
    // Stops before anything is queried, so the list and totals on screen stay as they were.
    if (!till.valid) {
        ui::DialogService::instance().warning(this, QStringLiteral("El número de caja debe ser un número entero."));
        Eturno->setFocus();
        return;
    }
    VoucherFilter f;
    f.from = fecha->date();
    f.to = fecha2->date();
    // Passed on as parsed: a valid result without a value leaves the filter without a till.
    f.till = till.value;
    if (cajero->currentData().isValid())
        f.cashier = cajero->currentData().toInt();
    // checkedId is -1 when no button is checked; the lower bound turns that into 0, the first
    // kind.
    f.kind = VoucherKind(std::max(0, r1Items->checkedId()));

    dm_.startIfInactive();
    SalesQuery::reopen(*dm_.IBQFac, VoucherSummary::listSql(f), VoucherSummary::params(f));
    // Uses the same filter object as the list above, so both describe one selection even though
    // the totals are queried separately.
    const VoucherTotals t = VoucherSummary::totals(dm_.session().transaction(), f);
    showTotals(t);
    LabTotal->setText(report::formatNumber(t.total, 3));
    // Called directly so that the lines match the new list without depending on a change signal;
    // when the list came back empty this closes the old lines.
    loadLines();
}

// Reloads the list with all of FACTURAS, without conditions. The filter controls keep their
// contents, so applying again brings the former selection back.
void TFresumen::cancelFilter()
{
    dm_.startIfInactive();
    SalesQuery::reopen(*dm_.IBQFac, {QStringLiteral("select * from FACTURAS")}, {});
}

void TFresumen::loadLines()
{
    // Without a current voucher there is no ID to bind. Closing the line dataset keeps lines of an
    // earlier voucher from staying on screen.
    if (!dm_.IBQFac->active() || dm_.IBQFac->isEmpty()) {
        dm_.IBQDet->close();
        return;
    }
    SalesQuery::reopen(*dm_.IBQDet, {QStringLiteral("SELECT * FROM DETALLE WHERE IDFAC= :I")},
                       {{QStringLiteral("I"), dm_.IBQFac->value(QStringLiteral("ID"))}});
}

void TFresumen::showReturns()
{
    data::QueryDataset* lines = dm_.IBQDet;
    if (!lines->active() || lines->isEmpty())
        return;
    // Remembered now because applyFilter reopens the list and loses the current row; locate uses
    // it at the end to return to the same voucher.
    const QVariant voucher = dm_.IBQFac->value(QStringLiteral("ID"));
    SaleCorrections::returnLine(dm_.session().transaction(), lines->asInt(QStringLiteral("ID")));
    // Committed before the reload, so an error while refreshing the screen cannot undo the return.
    dm_.commitRetaining();
    applyFilter();
    dm_.IBQFac->locate(QStringLiteral("ID"), voucher);
}

void TFresumen::deleteAll()
{
    auto* confirm = windows().find<QDialog>(QStringLiteral("TFconfirm"));
    // The dialog has already deleted and committed when it answers Accepted, so what remains is to
    // reload the list. On any other answer the list is left as it is.
    if (confirm && ui::DialogService::instance().execDialog(confirm) == QDialog::Accepted)
        cancelFilter();
}

void TFresumen::exportVatBook()
{
    QString path = ui::DialogService::instance().saveFileName(this, QStringLiteral("Guardar"), QString(),
                                                                 QStringLiteral("Resumen compatible Excel (CSV) (*.CSV)"));
    // An empty path means the user left the file dialog without choosing.
    if (path.isEmpty())
        return;
    // Adds the extension when none was typed: "enero" becomes "enero.csv", while "enero.txt" is
    // kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    exchange::ExportOptions options;
    options.format = QStringLiteral("CSV File");
    // The separator is a comma, so decimals need a point: with a decimal comma, 1234.56 would look
    // like two columns.
    options.separator = QStringLiteral(",");
    options.decimalSeparator = QStringLiteral(".");
    const QStringList fields = {"IDCA", "NRO", "COMPRADOR", "CUIT", "FECHA", "NCUPON", "FPAGO", "TOTAL"};
    const QStringList captions = DBGrid1->captions();
    // Joins each field to the grid caption at the same index, for example COMPRADOR at 2 with
    // RAZON SOCIAL. QStringList::value gives an empty caption instead of failing when the index is
    // out of range.
    for (int i = 0; i < fields.size(); ++i)
        options.fields.push_back({fields[i], captions.value(i)});
    // The rows come from the list as it is open now: the last applied filter, or the whole table
    // after a cancel.
    exchange::DatasetRowSource all(*dm_.IBQFac);
    exchange::FieldSelection rows(all, options.fields);
    exchange::CsvWriter().write(rows, options, path);
}

void TFresumen::printSummary()
{
    GridPrintDialog settings(kPrintSettings, this);
    if (ui::DialogService::instance().execDialog(&settings) != QDialog::Accepted)
        return;
    // The preview may outlive this window: the report goes with its preview.
    auto* report = new GridReport(*DBGrid1, settings.settings());
    // Connected before the preview opens, so its end cannot be missed. deleteLater waits for the
    // event loop, as the report is still emitting the signal at that moment and must not be
    // destroyed under it.
    connect(report, &report::Report::afterPreview, report, &QObject::deleteLater);
    report::StandardPreview* preview = report::StandardPreview::open(*report);
    if (!preview)
        return;
    // Captions are set on this preview instance, after opening, because the controls belong to it.
    preview->setWindowTitle(QStringLiteral("Presentación Preliminar"));
    preview->priorPage->setText(QStringLiteral("Pagina anterior"));
    preview->nextPage->setText(QStringLiteral("Siguiente pag."));
    preview->printButton->setText(QStringLiteral("Imprimir"));
    preview->closeButton->setText(QStringLiteral("Cerrar"));
}

void TFresumen::showCurrentAccount()
{
    dm_.startIfInactive();
    // Takes just the two dates: till, cashier and kind play no part in this figure. It reads the
    // date boxes directly, so the period need not have been applied to the list.
    const double total = SalesFigures::currentAccountTotal(dm_.session().transaction(), fecha->date(), fecha2->date());
    ui::DialogService::instance().info(this, QStringLiteral("EL TOTAL REGISTRADO EN CUENTAS CORRIENTES \n"
                                                            "EN EL PERIODO CONSULTADO ES DE: \n")
                                                 + report::formatNumber(total, 2));
}

void TFresumen::showSalesByArticle()
{
    // The article window comes from the registry; when none is found the button does nothing.
    if (auto* w = windows().find<QWidget>(QStringLiteral("TFestxart"))) {
        ui::showWindow(w);
    }
}

} // namespace backoffice
