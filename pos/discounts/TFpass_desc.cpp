/*
 * Guards the discount windows with the administrator's card. Each change of the field runs
 * epassChange(), which enables OK when the text matches the kept card; bokClick() then shows the
 * window for the current printer and closes the prompt. The enabled state of OK is the only record
 * that the card was accepted, so done() must switch it off before the next use.
 */
#include "discounts/TFpass_desc.h"

#include "discounts/AdminCard.h"
#include "discounts/TFDESCREC.h"
#include "discounts/TFdesc_R_ep.h"
#include "options/TillOptions.h"
#include "ui/ShowWindow.h"
#include "ui/DialogService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

const QString kNoCard = QStringLiteral("No hay una tarjeta del administrador cargada: un administrador debe cargarla en Opciones.");

} // namespace

// The options are held by reference and the two windows by plain pointer; all must outlive the
// prompt.
TFpass_desc::TFpass_desc(pos::TillOptions& options, TFDESCREC* descrec, TFdesc_R_ep* epson, QWidget* parent)
    : QDialog(parent), options_(options), descrec_(descrec), epson_(epson)
{
    setObjectName(QStringLiteral("Fpass_desc"));
    setWindowTitle(QStringLiteral("Se requiere autorización"));
    setModal(true);
    auto* main = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Debe proporcionar la tarjeta del administrador para utilizar esta función:"), this);
    Label1->setWordWrap(true);
    main->addWidget(Label1);
    Lsintarjeta = new QLabel(kNoCard, this);
    Lsintarjeta->setObjectName(QStringLiteral("Lsintarjeta"));
    Lsintarjeta->setWordWrap(true);
    Lsintarjeta->hide();
    main->addWidget(Lsintarjeta);

    // Filled the first time so that a scanned code replaces it whole.
    epass = new QLineEdit(QString(21, QLatin1Char('1')), this);
    epass->setObjectName(QStringLiteral("epass"));
    epass->setEchoMode(QLineEdit::Password);
    epass->setStyleSheet(QStringLiteral("lineedit-password-character: 88")); // "X"
    main->addWidget(epass);

    auto* botones = new QHBoxLayout();
    bok = new QPushButton(QStringLiteral("OK"), this);
    bok->setObjectName(QStringLiteral("bok"));
    bok->setEnabled(false);
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    // The scanner ends the code with Enter, which must not close the prompt through a default button.
    for (QPushButton* b : {bok, BCerrar})
        b->setAutoDefault(false);
    botones->addStretch(1);
    botones->addWidget(bok);
    botones->addWidget(BCerrar);
    main->addLayout(botones);

    connect(epass, &QLineEdit::textChanged, this, &TFpass_desc::epassChange);
    connect(bok, &QPushButton::clicked, this, &TFpass_desc::bokClick);
    connect(BCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// Read from the options at each call, so a card loaded while this dialog exists counts at the next
// check.
QString TFpass_desc::keptCard() const { return options_.text(AdminCard::valueName()); }

void TFpass_desc::epassChange()
{
    // Once OK is enabled, further typing neither checks again nor withdraws it. Otherwise a check
    // happens only at 13 characters, so 12 or 14 give no warning.
    if (bok->isEnabled() || epass->text().size() != AdminCard::kDigits)
        return;
    const AdminCard card(keptCard());
    if (card.matches(epass->text())) {
        bok->setEnabled(true);
        return;
    }
    // The two failures get different texts: a wrong card can be scanned again, while a missing one
    // has to be loaded in the options first.
    ui::DialogService::instance().warning(this, card.isSet()
            ? QStringLiteral("La tarjeta no es la del administrador.")
            : kNoCard);
    epass->selectAll(); // the next scan replaces it
}

void TFpass_desc::bokClick()
{
    // The method is public, so it can be called without a click; the accepted card is required
    // here too.
    if (!bok->isEnabled())
        return;
    // The switches are read at this moment, so a printer changed since the prompt was built gives
    // the right window.
    switch (discountWindowFor(options_.printerSwitches())) {
    case DiscountWindow::Descrec: ui::showWindow(descrec_); break;
    case DiscountWindow::Epson: ui::showWindow(epson_); break;
    case DiscountWindow::NoAdjustments:
        ui::DialogService::instance().info(this,
            QStringLiteral("La impresora Bematech no admite descuentos ni recargos desde esta función."));
        break;
    case DiscountWindow::None: break;
    }
    accept();
}

void TFpass_desc::done(int result)
{
    // One character is too short for a check, so this change of text raises no warning. Both
    // accept() and reject() come through done(), which covers OK, BCerrar and Escape.
    epass->setText(QStringLiteral("0"));
    bok->setEnabled(false);
    QDialog::done(result);
}

void TFpass_desc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Decided at every showing, because a card may have been loaded or removed since the last one.
    Lsintarjeta->setVisible(!AdminCard(keptCard()).isSet());
    epass->setFocus();
    // With everything selected, the first character typed or scanned replaces the old content.
    epass->selectAll();
}

} // namespace discounts
