#pragma once
// The administrator's card code in the options window: a masked entry that opens only after an
// administrator's name and cashier code. What is typed there is kept only in protected form, as the
// property `hash` that the options keep; the entry is emptied at once.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Transaction;
}
namespace payment {
class CancelAuthorisation;
}

namespace discounts {

class AdminCardEntry : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString hash READ hash WRITE setHash NOTIFY hashChanged)
public:
    // `transaction` reads CAJEROS (it may throw db::DbError); `authorisation` counts wrong codes.
    AdminCardEntry(std::function<db::Transaction&()> transaction, payment::CancelAuthorisation& authorisation,
        QWidget* parent = nullptr);

    const QString& hash() const { return hash_; }
    void setHash(const QString& hash);

    // "Cambiar tarjeta del administrador": asks for an administrator; the entry opens when one answers.
    void BtarjetaClick();
    // Enter in the entry: 13 digits become the kept card.
    void EtarjetaEnter();

    QLabel* Ltarjeta;
    QLineEdit* Etarjeta;
    QPushButton* Btarjeta;

signals:
    void hashChanged(const QString& hash);

private:
    void showState();

    std::function<db::Transaction&()> transaction_;
    payment::CancelAuthorisation& authorisation_;
    QString hash_;
};

} // namespace discounts
