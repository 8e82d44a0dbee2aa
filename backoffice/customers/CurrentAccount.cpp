/*
 * Keeps one customer's account: the sales in TCTACTE, the payments in payments_ and the stored
 * balance. restrictTo picks the customer, filters the tables and remembers the number for
 * accountFigures and storeBalance; openTables then opens or refreshes the data. Payments are
 * entered through the grid or through addPayment, and both tie them to the selected sale. The
 * tables of Tdm are shared, so filters set here stay on until they are lifted.
 */
#include "CurrentAccount.h"

#include "Tdm.h"
#include "data/SumList.h"
#include "data/TableDataset.h"

#include <QLocale>

#include <cmath>

namespace backoffice {

namespace {
const QString kId = QStringLiteral("ID");
const QString kNro = QStringLiteral("NRO");
} // namespace

CurrentAccount::CurrentAccount(Tdm& dm, QObject* parent)
    : QObject(parent)
    , dm_(dm)
{
    payments_ = new data::TableDataset(dm.session(), QStringLiteral("IBpagos"), QStringLiteral("PAGOS_CC"), this);
    payments_->setIndexFieldNames(kId);
    // Links by customer, not by sale: all the payments of the customer of the current sale are
    // shown until restrictPaymentsToSelectedSale narrows them.
    payments_->setMasterLink(dm.TCTACTE, QStringLiteral("IDCLI"), QStringLiteral("COD_CLIENTE"));
    // A payment posted through the grid belongs to the selected sale.
    payments_->on(data::DatasetEvent::BeforePost, [this](data::Dataset& d) {
        // Only new rows are tied; an edited payment keeps the sale it was entered for.
        if (d.state() == data::DatasetState::Insert && dm_.TCTACTE->active() && !dm_.TCTACTE->isEmpty())
            d.setValue(QStringLiteral("IDFAC_CC"), dm_.TCTACTE->value(kId));
    });
    salesSum_ = new data::SumList(dm.TCTACTE, {QStringLiteral("TOTAL")}, this);
    paymentsSum_ = new data::SumList(payments_, {QStringLiteral("PAGO")}, this);
}

CurrentAccount::~CurrentAccount()
{
    // The sum is built on payments_, so it goes first. Deleting a child also takes it off its
    // QObject parent, which will not delete it again.
    delete paymentsSum_;
    paymentsSum_ = nullptr;
    delete payments_; // before the session it is bound to
    payments_ = nullptr;
}

void CurrentAccount::restrictTo(qint64 customer)
{
    customer_ = customer;
    dm_.TCTACTE->setFilter([customer](const data::RowRef& r) { return r.asInt(QStringLiteral("IDCLI")) == customer; });
    dm_.CLI->setFilter([customer](const data::RowRef& r) { return r.asInt(kId) == customer; });
}

void CurrentAccount::liftSalesRestriction()
{
    // customer_ is kept, so the figures and the stored balance still concern the same customer.
    dm_.TCTACTE->clearFilter();
}

void CurrentAccount::liftCustomerRestriction()
{
    dm_.CLI->clearFilter();
}

void CurrentAccount::openTables()
{
    dm_.startIfInactive();
    for (data::Dataset* d : {static_cast<data::Dataset*>(dm_.CLI), static_cast<data::Dataset*>(dm_.TCTACTE),
                             static_cast<data::Dataset*>(dm_.TCTACTEDet), static_cast<data::Dataset*>(payments_)})
        if (!d->active())
            d->open();
        else if (d != dm_.TCTACTEDet)
            d->refresh(); // the tills may have charged sales since the tables were opened
}

// Gives the number as whole digits, so that it can be compared with NUM_DOC_APAGAR: 1234.0 becomes
// "1234". Null, non-numeric or infinite values give empty text, which callers take as no number.
QString CurrentAccount::documentNumber(const QVariant& nro)
{
    if (nro.isNull() || !nro.isValid())
        return {};
    bool ok = false;
    const double v = nro.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return {};
    return QString::number(std::llround(v));
}

QString CurrentAccount::selectedSaleNumber() const
{
    data::Dataset* sales = dm_.TCTACTE;
    if (!sales->active() || sales->isEmpty())
        return {};
    return documentNumber(sales->value(kNro));
}

// Without a numbered sale it returns false and leaves the current filter as it was. The match is
// on text: "1234 " in a payment matches sale 1234, "01234" does not.
bool CurrentAccount::restrictPaymentsToSelectedSale()
{
    const QString number = selectedSaleNumber();
    if (number.isEmpty())
        return false;
    payments_->setFilter([number](const data::RowRef& r) {
        return r.asString(QStringLiteral("NUM_DOC_APAGAR")).trimmed() == number;
    });
    return true;
}

accounts::AccountFigures CurrentAccount::accountFigures() const
{
    // A negative customer_ stands for no customer chosen.
    if (customer_ < 0)
        return {};
    dm_.startIfInactive();
    return accounts::CustomerBalance::figures(dm_.session().transaction(), customer_);
}

void CurrentAccount::storeBalance()
{
    if (customer_ < 0)
        return;
    dm_.startIfInactive();
    // Ends a pending edit of the customer before the balance is stored; the refresh after the
    // commit then brings the new balance into view.
    dm_.CLI->checkBrowseMode();
    accounts::CustomerBalance::store(dm_.session().transaction(), customer_);
    dm_.commitRetaining();
    if (dm_.CLI->active())
        dm_.CLI->refresh();
}

// Accepts a comma or a point as decimal sign: "12,50" gives 12.5. With both, as in "1.234,50", two
// points remain and the result is nullopt.
std::optional<double> CurrentAccount::parseAmount(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

void CurrentAccount::addPayment(const Payment& payment)
{
    const std::optional<double> amount = parseAmount(payment.amount);
    if (!amount || !payment.date.isValid())
        throw db::DbError(QStringLiteral("Importe o fecha no válidos."));
    dm_.startIfInactive();
    // Direct SQL does not pass through the BeforePost handler of payments_, so the sale is bound
    // here as well. Customer and sale are null when their table is closed or empty.
    db::Query q(dm_.session().transaction(), QStringLiteral(
        "insert into pagos_cc (pago, detalle, fecha, num_doc_apagar, cod_cliente, idfac_cc) "
        "values(:PG, :det, :Fech, :doc, :idcli, :idfac);"));
    q.setParam(QStringLiteral("PG"), *amount);
    q.setParam(QStringLiteral("det"), payment.description);
    q.setParam(QStringLiteral("Fech"), payment.date);
    q.setParam(QStringLiteral("doc"), payment.document.trimmed());
    q.setParam(QStringLiteral("idcli"), dm_.CLI->active() && !dm_.CLI->isEmpty() ? dm_.CLI->value(kId) : QVariant());
    q.setParam(QStringLiteral("idfac"), dm_.TCTACTE->active() && !dm_.TCTACTE->isEmpty() ? dm_.TCTACTE->value(kId) : QVariant());
    q.exec();
    // Durable before the success message: a crash after it must not lose the payment.
    dm_.commitRetaining();
    if (payments_->active())
        payments_->refresh();
}

void CurrentAccount::deleteSelectedSaleWithRows()
{
    data::Dataset* sales = dm_.TCTACTE;
    if (!sales->active() || sales->isEmpty())
        return;
    // Copied before anything is deleted, as the three statements all need it.
    const QVariant sale = sales->value(kId);
    dm_.startIfInactive();
    db::Transaction& tr = dm_.session().transaction();
    const QString savepoint = QStringLiteral("BORRAR_COMPROBANTE");
    // If a later delete fails, going back to the savepoint undoes the earlier ones but keeps the
    // other work of the transaction.
    tr.savepoint(savepoint);
    try {
        // Payments and detail rows go before the sale they refer to, so none is left pointing at a
        // deleted sale.
        for (const char* sql : {"delete from pagos_cc where idfac_cc =:bar", "delete from detalle_cc where idfac =:bar",
                                "delete from facturas_cc where id =:bar"}) {
            db::Query q(tr, QString::fromLatin1(sql));
            q.setParam(QStringLiteral("bar"), sale);
            q.exec();
        }
    } catch (...) {
        tr.rollbackToSavepoint(savepoint);
        tr.releaseSavepoint(savepoint);
        throw;
    }
    tr.releaseSavepoint(savepoint);
    dm_.commitAndReopen();
    openTables();
}

} // namespace backoffice
