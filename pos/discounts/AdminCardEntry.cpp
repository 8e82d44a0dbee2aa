/*
 * Lets an administrator replace the discount card without the stored value ever being shown.
 * BtarjetaClick() asks for a name and code and, once they are authorised, enables the masked
 * entry; EtarjetaEnter() turns what is typed there into its protected form and disables the entry
 * again. The result goes through setHash(), which updates the label and tells listeners, so a
 * value loaded from outside and a new card take the same path.
 */
#include "discounts/AdminCardEntry.h"

#include "discounts/AdminCard.h"
#include "payment/CancelAuthorisation.h"
#include "ui/DialogService.h"

#include "db/Database.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace discounts {

namespace {
const QString kTitle = QStringLiteral("Tarjeta del administrador");
}

// The transaction function is kept and called at each check, not here. The authorisation object is
// held by reference, so it must outlive the widget.
AdminCardEntry::AdminCardEntry(std::function<db::Transaction&()> transaction,
    payment::CancelAuthorisation& authorisation, QWidget* parent)
    : QWidget(parent), transaction_(std::move(transaction)), authorisation_(authorisation)
{
    setObjectName(QStringLiteral("AdminCardEntry"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Ltarjeta = new QLabel(this);
    Ltarjeta->setObjectName(QStringLiteral("Ltarjeta"));
    Etarjeta = new QLineEdit(this);
    Etarjeta->setObjectName(QStringLiteral("Etarjeta"));
    Etarjeta->setEchoMode(QLineEdit::Password);
    // Surrounding spaces use up places too: a space followed by 12 digits fills the entry, is
    // trimmed to 12 and is then refused by protect().
    Etarjeta->setMaxLength(AdminCard::kDigits);
    Etarjeta->setEnabled(false);
    Etarjeta->setToolTip(QStringLiteral("Los %1 dígitos de la tarjeta, leídos con el lector o tipeados.").arg(AdminCard::kDigits));
    Btarjeta = new QPushButton(QStringLiteral("Cambiar tarjeta..."), this);
    Btarjeta->setObjectName(QStringLiteral("Btarjeta"));
    // Inside a dialog an auto-default button can be pressed by Enter, which here belongs to the
    // entry.
    Btarjeta->setAutoDefault(false);
    row->addWidget(Ltarjeta);
    row->addWidget(Etarjeta, 1);
    row->addWidget(Btarjeta);
    connect(Btarjeta, &QPushButton::clicked, this, &AdminCardEntry::BtarjetaClick);
    connect(Etarjeta, &QLineEdit::returnPressed, this, &AdminCardEntry::EtarjetaEnter);
    showState();
}

void AdminCardEntry::setHash(const QString& hash)
{
    // An equal value stops here, so a listener that writes the property back does not start a loop
    // of signals.
    if (hash == hash_)
        return;
    hash_ = hash;
    showState();
    emit hashChanged(hash_);
}

void AdminCardEntry::showState()
{
    Ltarjeta->setText(AdminCard(hash_).isSet() ? QStringLiteral("Tarjeta del administrador: cargada")
                                               : QStringLiteral("Tarjeta del administrador: sin cargar"));
}

void AdminCardEntry::BtarjetaClick()
{
    auto& dialogs = ui::DialogService::instance();
    QString name, code;
    if (!dialogs.inputText(this, kTitle, QStringLiteral("Nombre del administrador:"), name, false))
        return;
    if (!dialogs.inputText(this, kTitle, QStringLiteral("Código del administrador:"), code, true))
        return;
    payment::CancelAuthorisation::Result r;
    // Getting the transaction can throw as well, so it is called inside the try; a database error
    // then becomes an ordinary Failed result for the switch below.
    try {
        r = authorisation_.check(transaction_(), name.trimmed().toUpper(), code);
    } catch (const db::DbError& e) {
        r.outcome = payment::CancelAuthorisation::Outcome::Failed;
        r.error = e.message();
    }
    // Blanked before any result is handled, so this variable no longer holds the code while a
    // dialog is open.
    code.fill(QLatin1Char(' '));
    switch (r.outcome) {
    case payment::CancelAuthorisation::Outcome::Authorised:
        Etarjeta->clear();
        Etarjeta->setEnabled(true);
        Etarjeta->setFocus();
        return;
    case payment::CancelAuthorisation::Outcome::Refused:
        dialogs.warning(this, QStringLiteral("Solo un administrador con su código puede cambiar la tarjeta."), kTitle);
        return;
    case payment::CancelAuthorisation::Outcome::Wait:
        dialogs.warning(this,
            QStringLiteral("Demasiados códigos incorrectos. Espere %1 segundos para volver a intentar.").arg(r.seconds),
            kTitle);
        return;
    case payment::CancelAuthorisation::Outcome::Failed: dialogs.error(this, r.error, kTitle); return;
    }
}

void AdminCardEntry::EtarjetaEnter()
{
    if (!Etarjeta->isEnabled())
        return;
    auto& dialogs = ui::DialogService::instance();
    QString error;
    const std::optional<QString> kept = AdminCard::protect(Etarjeta->text(), error);
    // Emptied before the result is looked at, so a refused code does not stay in the entry either.
    // After a refusal the entry remains enabled and the card can be read again without a new
    // authorisation.
    Etarjeta->clear();
    if (!kept) {
        dialogs.warning(this, error, kTitle);
        return;
    }
    Etarjeta->setEnabled(false);
    setHash(*kept);
    dialogs.info(this, QStringLiteral("La tarjeta del administrador quedó cargada."), kTitle);
}

} // namespace discounts
