/*
 * Shows one customer's account: a summary of debt, payments and balance, the sales with their
 * lines, and the payments of the selected sale. prepareFor or the search box picks the customer,
 * account_ restricts and reads the tables, and computeTotals fills in the figures. Two sets of
 * sums live side by side: the grid sums follow the shown rows, while the summary comes from the
 * database for the whole account. The customer and sales tables belong to the data module, so
 * restrictions set here reach other windows until they are lifted on leaving.
 */
#include "TFctacte.h"

#include "ErrorDictionary.h"
#include "WindowCommand.h"
#include "TFpagoscc.h"
#include "TFrepPAGOS.h"
#include "Tdm.h"
#include "TfrmPreview.h"
#include "data/DataGrid.h"
#include "data/SumList.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace backoffice {

namespace {
const QString kNoAccount = QStringLiteral("El cliente no tiene cuentas corrientes!");
}

// account_ has to exist before buildControls, which builds DSpagos on its payments table. showSums
// is called once by hand so both sum labels have text before the first change signal.
TFctacte::TFctacte(Tdm& dm, TFrepPAGOS& report, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
    , report_(report)
{
    setObjectName(QStringLiteral("Fctacte"));
    setWindowTitle(QStringLiteral("Cuentas Corrientes"));
    account_ = new CurrentAccount(dm, this);
    buildControls();
    connect(account_->salesSum(), &data::SumList::changed, this, &TFctacte::showSums);
    connect(account_->paymentsSum(), &data::SumList::changed, this, &TFctacte::showSums);
    showSums();
    resize(760, 560);
}

// Deletes by hand because Qt destroys children in the order they were added, and account_, created
// first, would take its table away while the grid and data source still use it. Deleting a child
// detaches it from its parent, so nothing is deleted twice.
TFctacte::~TFctacte()
{
    // The grids go before the payments table they show.
    delete GridPagos;
    GridPagos = nullptr;
    delete DSpagos;
    DSpagos = nullptr;
    delete account_;
    account_ = nullptr;
}

void TFctacte::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("N. Cliente"), this));
    EditNcli = new QLineEdit(this);
    EditNcli->setObjectName(QStringLiteral("EditNcli"));
    EditNcli->setValidator(new QIntValidator(0, 2147483647, EditNcli));
    top->addWidget(EditNcli);
    BBuscar = new QPushButton(QStringLiteral("&Buscar"), this);
    BBuscar->setObjectName(QStringLiteral("BBuscar"));
    top->addWidget(BBuscar);
    top->addWidget(new QLabel(QStringLiteral("CLIENTE:"), this));
    LCliente = new QLabel(this);
    LCliente->setObjectName(QStringLiteral("LCliente"));
    top->addWidget(LCliente, 1);
    BCerrar = new QPushButton(QStringLiteral("&CERRAR"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    top->addWidget(BCerrar);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    TabResumen = new QWidget(PageControl1);
    auto* resumen = new QFormLayout(TabResumen);
    DEUDA = new QLabel(TabResumen);
    DEUDA->setObjectName(QStringLiteral("DEUDA"));
    TPAGOS = new QLabel(TabResumen);
    TPAGOS->setObjectName(QStringLiteral("TPAGOS"));
    SALDO = new QLabel(TabResumen);
    SALDO->setObjectName(QStringLiteral("SALDO"));
    resumen->addRow(QStringLiteral("IMPORTE TOTAL CREDITOS"), DEUDA);
    resumen->addRow(QStringLiteral("IMPORTE TOTAL PAGOS"), TPAGOS);
    resumen->addRow(QStringLiteral("SALDO ACTUAL"), SALDO);
    BActualizar = new QPushButton(QStringLiteral("&Actualizar Ficha del Cliente"), TabResumen);
    BActualizar->setObjectName(QStringLiteral("BActualizar"));
    resumen->addRow(BActualizar);
    PageControl1->addTab(TabResumen, QStringLiteral("Resúmen"));

    TabComprobantes = new QWidget(PageControl1);
    auto* comprobantes = new QVBoxLayout(TabComprobantes);
    comprobantes->addWidget(new QLabel(QStringLiteral("FACTURAS"), TabComprobantes));
    GridFacturas = new data::DataGrid(TabComprobantes);
    GridFacturas->setObjectName(QStringLiteral("GridFacturas"));
    GridFacturas->setDataSource(dm_.dscc);
    GridFacturas->setColumns({{QStringLiteral("NRO"), QStringLiteral("NRO. FACTURA"), data::FieldKind::WholeNumber},
                              {QStringLiteral("FECHA"), QStringLiteral("FECHA"), data::FieldKind::Date},
                              {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), data::FieldKind::Number}});
    comprobantes->addWidget(GridFacturas, 1);
    LSumaFacturas = new QLabel(TabComprobantes);
    LSumaFacturas->setObjectName(QStringLiteral("LSumaFacturas"));
    comprobantes->addWidget(LSumaFacturas, 0, Qt::AlignRight);
    comprobantes->addWidget(new QLabel(QStringLiteral("DETALLE"), TabComprobantes));
    GridDetalle = new data::DataGrid(TabComprobantes);
    GridDetalle->setObjectName(QStringLiteral("GridDetalle"));
    GridDetalle->setDataSource(dm_.DSDETcc);
    GridDetalle->setColumns({{QStringLiteral("ARTZIP"), QStringLiteral("PRODUCTO")},
                             {QStringLiteral("CANTIDAD"), QStringLiteral("CANT."), data::FieldKind::Number},
                             {QStringLiteral("PRUN"), QStringLiteral("PRECIO"), data::FieldKind::Number}});
    GridDetalle->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupDetalle = new QMenu(GridDetalle);
    QAction* itemBorrar = PopupDetalle->addAction(QStringLiteral("BORRAR ITEM"));
    itemBorrar->setObjectName(QStringLiteral("BorrarItem"));
    connect(itemBorrar, &QAction::triggered, this, [this] { guarded(this, [this] { deleteItem(); }); });
    // The position arrives in viewport coordinates, as for other scroll areas, so it is mapped
    // through viewport(); mapping through the grid itself would shift the menu by the headers and
    // frame.
    connect(GridDetalle, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupDetalle->popup(GridDetalle->viewport()->mapToGlobal(at)); });
    comprobantes->addWidget(GridDetalle, 1);
    BEliminar = new QPushButton(QStringLiteral("Eliminar Comprobante"), TabComprobantes);
    BEliminar->setObjectName(QStringLiteral("BEliminar"));
    comprobantes->addWidget(BEliminar, 0, Qt::AlignLeft);
    PageControl1->addTab(TabComprobantes, QStringLiteral("Comprobantes"));

    TabPagos = new QWidget(PageControl1);
    auto* pagos = new QVBoxLayout(TabPagos);
    pagos->addWidget(new QLabel(QStringLiteral("PAGOS"), TabPagos));
    DSpagos = new data::DataSource(account_->payments(), this);
    GridPagos = new data::DataGrid(TabPagos);
    GridPagos->setObjectName(QStringLiteral("GridPagos"));
    GridPagos->setDataSource(DSpagos);
    GridPagos->setColumns({{QStringLiteral("ID"), QStringLiteral("Nº de Pago"), data::FieldKind::WholeNumber, {}, {}, false},
                           {QStringLiteral("PAGO"), QStringLiteral("PAGO"), data::FieldKind::Number},
                           {QStringLiteral("FECHA"), QStringLiteral("FECHA"), data::FieldKind::Date},
                           {QStringLiteral("NUM_DOC_APAGAR"), QStringLiteral("NRO. FAC")}});
    pagos->addWidget(GridPagos, 1);
    LSumaPagos = new QLabel(TabPagos);
    LSumaPagos->setObjectName(QStringLiteral("LSumaPagos"));
    pagos->addWidget(LSumaPagos, 0, Qt::AlignRight);
    auto* botones = new QHBoxLayout;
    BBorrar = new QPushButton(QStringLiteral("&Borrar Comprobantes"), TabPagos);
    BBorrar->setObjectName(QStringLiteral("BBorrar"));
    BImprimir = new QPushButton(QStringLiteral("Imprimir resúmen"), TabPagos);
    BImprimir->setObjectName(QStringLiteral("BImprimir"));
    BAgregar = new QPushButton(QStringLiteral("Agregar Pago"), TabPagos);
    BAgregar->setObjectName(QStringLiteral("BAgregar"));
    for (QPushButton* b : {BBorrar, BImprimir, BAgregar})
        botones->addWidget(b);
    pagos->addLayout(botones);
    PageControl1->addTab(TabPagos, QStringLiteral("Pagos"));

    connectCommand(BBuscar, this, &TFctacte::search);
    connectCommand(BCerrar, this, &TFctacte::closeAccount);
    connectCommand(BActualizar, this, &TFctacte::refreshBalance);
    connectCommand(BEliminar, this, &TFctacte::deleteVoucher);
    connectCommand(BBorrar, this, &TFctacte::deleteVouchers);
    connectCommand(BImprimir, this, &TFctacte::printSummary);
    connectCommand(BAgregar, this, &TFctacte::addPayment);
    // Connected after the pages are added, since a tab widget emits currentChanged for its first
    // page too, and restrictPayments would then run during construction. Each page change
    // restricts the payments anew, so the payments page fits the sale selected last.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { guarded(this, [this] { restrictPayments(); }); });
    // A click on the page already shown counts too.
    connect(PageControl1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == PageControl1->currentIndex())
            guarded(this, [this] { restrictPayments(); });
    });
}

// Uses Argentine separators whatever the system's locale: 1234.5 becomes "1.234,50 $".
QString TFctacte::currencyText(double value)
{
    return QLocale(QLocale::Spanish, QLocale::Argentina).toString(value, 'f', 2) + QStringLiteral(" $");
}

// Both fields are stored before balance() is called, so the three labels belong to the same
// figures. Calls with 0, 0 clear the summary while another customer is being loaded.
void TFctacte::setAmounts(double debt, double paid)
{
    deuda_ = debt;
    tpagos_ = paid;
    DEUDA->setText(currencyText(deuda_));
    TPAGOS->setText(currencyText(tpagos_));
    SALDO->setText(currencyText(balance()));
}

void TFctacte::showSums()
{
    LSumaFacturas->setText(currencyText(account_->salesSum()->sum(0)));
    LSumaPagos->setText(currencyText(account_->paymentsSum()->sum(0)));
}

// Brings the window up to date after a load or a change: the grid sums first, then the summary and
// the name. If the selected sale has payments of 100 and the whole account 300, LSumaPagos shows
// 100,00 $ and TPAGOS 300,00 $.
void TFctacte::computeTotals()
{
    account_->salesSum()->recalculate();
    account_->paymentsSum()->recalculate();
    // The summary is the whole account, whatever page of payments the grid shows.
    const accounts::AccountFigures f = account_->accountFigures();
    setAmounts(f.debt, f.paid);
    LCliente->setText(dm_.CLI->active() && !dm_.CLI->isEmpty() ? dm_.CLI->asString(QStringLiteral("NOMBRE")) : QString());
}

// To be called before the dialog is executed: it clears the amounts and sets the restrictions but
// opens nothing itself; showEvent then does the reading and the totals.
void TFctacte::prepareFor(qint64 customer)
{
    setAmounts(0, 0);
    EditNcli->setText(QString::number(customer));
    account_->restrictTo(customer);
}

void TFctacte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    guarded(this, [this] {
        account_->openTables();
        computeTotals();
    });
}

// Clears the amounts first, so after a refused or failed search the former customer's figures are
// gone. An empty box cannot be converted and ends with the warning, leaving the restriction as it
// was; 15 restricts both tables to customer 15 and reads them again.
void TFctacte::search()
{
    setAmounts(0, 0);
    bool ok = false;
    const qint64 n = EditNcli->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ui::DialogService::instance().warning(this, QStringLiteral("Ingrese el número de cliente."));
        return;
    }
    account_->restrictTo(n);
    account_->openTables();
    computeTotals();
}

void TFctacte::restrictPayments()
{
    if (!account_->restrictPaymentsToSelectedSale())
        ui::DialogService::instance().warning(this, kNoAccount);
}

// Without a payment window nothing happens. After the dialog the payments are restricted and the
// totals computed again however it ended, so the result of the dialog need not be checked.
void TFctacte::addPayment()
{
    if (!paymentWindow_)
        return;
    paymentWindow_->prepare(LCliente->text());
    ui::DialogService::instance().execDialog(paymentWindow_);
    account_->restrictPaymentsToSelectedSale();
    computeTotals();
}

// Hands the sale, its lines and its payments to account_ as one unit. If that throws,
// computeTotals is skipped and the figures stay, which fits because nothing was deleted then.
void TFctacte::deleteVouchers()
{
    if (!dm_.TCTACTE->active() || dm_.TCTACTE->isEmpty()) {
        ui::DialogService::instance().warning(this, kNoAccount);
        return;
    }
    const QString question = QStringLiteral(
        "Confirme: Se procederá a Eliminar permanentemente el registro de\n"
        "la factura seleccionada, asi como el detalle de la misma, y los pagos que tenga registrados.\n"
        "Desea continuar con la Eliminación?");
    if (!ui::DialogService::instance().confirm(this, question))
        return;
    account_->deleteSelectedSaleWithRows();
    computeTotals();
}

// Both conditions are needed because the menu also opens over a closed or empty detail grid, where
// there is no row to remove.
void TFctacte::deleteItem()
{
    if (dm_.TCTACTEDet->active() && !dm_.TCTACTEDet->isEmpty())
        dm_.TCTACTEDet->remove();
}

void TFctacte::deleteVoucher()
{
    if (!dm_.TCTACTE->active() || dm_.TCTACTE->isEmpty())
        return;
    if (!ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?")))
        return;
    dm_.TCTACTE->remove();
    computeTotals();
}

void TFctacte::refreshBalance()
{
    account_->storeBalance();
    computeTotals();
}

// The balance is stored while this customer is still selected, then the sales are freed, and
// accept() leads to done(), which frees the customer table. Escape and the title bar's close
// button reach done() without passing here, so they store no balance.
void TFctacte::closeAccount()
{
    account_->storeBalance();
    account_->liftSalesRestriction();
    setAmounts(0, 0);
    accept();
}

void TFctacte::printSummary()
{
    dm_.startIfInactive();
    // Passes the same payments table the grid shows, so the rows are those of the current
    // restriction, while the balance rests on the whole account's figures from the last
    // computeTotals.
    report_.fill(dm_.session().transaction(), LCliente->text(), *account_->payments(), balance());
    TfrmPreview::showPreview(report_, 1);
}

// accept() and reject() both end here. The restriction is lifted before the base call, which hides
// the dialog and ends its event loop, so the customers window gets the full table back.
void TFctacte::done(int result)
{
    // However the window closes, the customer table shows every customer again.
    guarded(this, [this] { account_->liftCustomerRestriction(); });
    QDialog::done(result);
}

} // namespace backoffice
