#pragma once
// What the current-account window does, without the window: the restrictions on the data module's
// customer and current-account tables, the window's own payments table, the running sums, the whole
// account's figures, and the writes (payments, deleting a sale with its rows, storing the balance).

#include "accounts/CustomerBalance.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

namespace data {
class SumList;
class TableDataset;
}

namespace backoffice {

class Tdm;

class CurrentAccount : public QObject {
    Q_OBJECT
public:
    explicit CurrentAccount(Tdm& dm, QObject* parent = nullptr);
    ~CurrentAccount() override;

    Tdm& dm() const { return dm_; }
    // PAGOS_CC rows whose COD_CLIENTE is the selected sale's IDCLI.
    data::TableDataset* payments() const { return payments_; }
    data::SumList* salesSum() const { return salesSum_; }       // TOTAL of the shown sales
    data::SumList* paymentsSum() const { return paymentsSum_; } // PAGO of the shown payments

    // The sales to IDCLI = customer and the customer table to ID = customer.
    void restrictTo(qint64 customer);
    qint64 customer() const { return customer_; }
    void liftSalesRestriction();
    void liftCustomerRestriction();
    // Opens what the window shows: the customer table, the sales, their lines and the payments; those
    // already open are read again, so rows stored elsewhere since then show too.
    void openTables();

    // The selected sale's NRO as the whole number payments refer to; empty when it has none.
    static QString documentNumber(const QVariant& nro);
    QString selectedSaleNumber() const;
    // The payments of the selected sale's number; false (nothing changed) when it has no number.
    bool restrictPaymentsToSelectedSale();

    // The whole account as the database sums it, whatever the grids show.
    accounts::AccountFigures accountFigures() const;

    // Stores the balance in CLIENTES.ACTUAL, commits retaining and re-reads the customer.
    void storeBalance();

    // A payment on the selected sale for the current customer, committed (retaining) at once.
    // A text that is no amount is refused before anything is written.
    struct Payment {
        QString amount;
        QString description;
        QDate date;
        QString document;
    };
    static std::optional<double> parseAmount(const QString& text);
    void addPayment(const Payment& payment);

    // The selected sale, its lines and its payments, all or nothing; then a hard commit and the
    // tables re-opened. Throws db::DbError with nothing deleted.
    void deleteSelectedSaleWithRows();

private:
    Tdm& dm_;
    data::TableDataset* payments_;
    data::SumList* salesSum_;
    data::SumList* paymentsSum_;
    qint64 customer_ = -1;
};

} // namespace backoffice
