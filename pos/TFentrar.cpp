/*
 * Builds the cashier's login dialog and carries a login attempt through to the sale screen.
 * BitBtn2Click() hands the typed name and code to CashierLogin::check() on the sale database's
 * transaction, keeps the result in outcome_, copies parts of it to the sale screen and closes with
 * Accepted or ResultNo. When the database is not connected, a refused outcome with its own message
 * takes the same path, so outcome() can be read either way.
 */
#include "TFentrar.h"

#include "TFopciones.h"
#include "options/TillOptions.h"
#include "TForm1.h"

#include "ui/Clock.h"
#include "ui/DialogService.h"
#include "ui/UpperCaseValidator.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace pos {

TFentrar::TFentrar(TForm1& sale, TFopciones* options, QWidget* parent)
    : QDialog(parent), sale_(sale), options_(options)
{
    setObjectName(QStringLiteral("Fentrar"));
    setWindowTitle(QStringLiteral("Seleccione un usuario y clave"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* row = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(64, 64));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);

    auto* right = new QVBoxLayout();
    auto* form = new QFormLayout();
    En = new QLineEdit(QStringLiteral("Dravik"), this);
    En->setObjectName(QStringLiteral("En"));
    En->setValidator(new ui::UpperCaseValidator(En));
    // The starting text went in before the validator was attached, and attaching one does not
    // revisit existing text, so it is put in upper case here.
    En->setText(En->text().toUpper());
    // The built-in default code is not offered: the cashier types it.
    Ecod = new QLineEdit(this);
    Ecod->setObjectName(QStringLiteral("Ecod"));
    Ecod->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Usuario"), En);
    form->addRow(QStringLiteral("Contraseña"), Ecod);
    right->addLayout(form);
    CHKAbre = new QCheckBox(QStringLiteral("APERTURA DE CAJA"), this);
    CHKAbre->setObjectName(QStringLiteral("CHKAbre"));
    CHKAbre->setChecked(true);
    right->addWidget(CHKAbre);
    auto* buttons = new QHBoxLayout();
    BitBtn2 = new QPushButton(QStringLiteral("&Entrar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Salir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    right->addLayout(buttons);
    row->addLayout(right);

    connect(BitBtn2, &QPushButton::clicked, this, &TFentrar::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(ResultNo); });
    En->setFocus();
}

void TFentrar::BitBtn2Click()
{
    const QString name = En->text();
    if (sale_.DB.connected())
        outcome_ = CashierLogin::check(sale_.DB.transaction(), name, Ecod->text());
    else
        outcome_ = LoginOutcome{false, QString(), name, QString(), QStringLiteral("No hay conexión con la base de datos.")};

    // ECOV_ is null until setManualSeller() is called, so a login can run before the manual-line
    // window exists.
    if (ECOV_)
        ECOV_->setText(outcome_.ecov);
    sale_.p1->setText(outcome_.p1);
    if (CHKAbre->isChecked() && options_)
        tillOptions().setValue(QStringLiteral("p3TXT"), ui::Clock::instance().time().toString(QStringLiteral("HH:mm:ss")));
    // A refused login leaves the sale screen's p2 as it was.
    if (outcome_.accepted)
        sale_.p2->setText(outcome_.p2);
    // Shown before done(), while this dialog is still open to be the message's parent.
    if (outcome_.error)
        ui::DialogService::instance().error(this, *outcome_.error);
    // A refusal closes the dialog instead of waiting for another try; the caller gets ResultNo, 7,
    // just as with "&Salir".
    done(outcome_.accepted ? QDialog::Accepted : ResultNo);
}

} // namespace pos
