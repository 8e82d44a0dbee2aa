/*
 * Takes a reason and an amount and prints them as a slip. OKClick() runs its checks in order
 * (option, amount, open sale), each ending the click, then fills a Withdrawal and offers it to the
 * fiscal document. When that does not print it, and a plain ticket printer is in use, the same
 * data goes into the labels of report_.
 */
#include "cashfund/TFretiros_pagos.h"

#include "cashfund/WithdrawalSlip.h"

#include "closing/ClosingQueries.h"
#include "db/Database.h"
#include "numbers/Rounding.h"
#include "options/TillOptions.h"
#include "printers/FiscalDocument.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

#include "ui/Named.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cashfund {

using ui::named;

TFretiros_pagos::TFretiros_pagos(const document::TillSale& sale, pos::TillOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), sale_(sale), options_(options)
{
    setObjectName(QStringLiteral("Fretiros_pagos"));
    setWindowTitle(QStringLiteral("Retiros de Caja / Pagos"));
    createControls();
}

void TFretiros_pagos::createControls()
{
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    ComboMotivo = named(new QComboBox(this), "ComboMotivo");
    ComboMotivo->setEditable(true);
    ComboMotivo->addItems(withdrawalReasons());
    // The order matters: clearing the index also empties the edit text, so the prompt is written
    // after it. The prompt is no item of the list.
    ComboMotivo->setCurrentIndex(-1);
    ComboMotivo->setEditText(QStringLiteral("Seleccione el Motivo"));
    importe_retiro = named(new QLineEdit(QStringLiteral("0.00"), this), "importe_retiro");
    form->addRow(QStringLiteral("&Motivo"), ComboMotivo);
    form->addRow(QStringLiteral("&Importe"), importe_retiro);
    main->addLayout(form);
    auto* buttons = new QHBoxLayout();
    BOK = named(new QPushButton(QStringLiteral("&OK"), this), "BOK");
    BCancela = named(new QPushButton(QStringLiteral("&Cancela"), this), "BCancela");
    buttons->addWidget(BOK);
    buttons->addWidget(BCancela);
    main->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, &TFretiros_pagos::OKClick);
    connect(importe_retiro, &QLineEdit::returnPressed, this, &TFretiros_pagos::OKClick);
    connect(BCancela, &QPushButton::clicked, this, &QWidget::close);
}

void TFretiros_pagos::error(const QString& text)
{
    ui::DialogService::instance().error(this, text);
}

void TFretiros_pagos::OKClick()
{
    // With the option off the click ends without a message and the window stays open.
    if (!options_.flag(QStringLiteral("Retiros_Checked")))
        return;
    // Parsed before the printer or the database is touched; text that is no number leaves the
    // window open to correct it.
    const std::optional<double> importe = numbers::parseNumber(importe_retiro->text());
    if (!importe) {
        error(QStringLiteral("El importe \"%1\" no es un número.").arg(importe_retiro->text()));
        return;
    }
    // One reading of the switches serves the open-sale check, the choice of fiscal document and
    // the plain-ticket test, so the three cannot disagree within a click.
    const printers::PrinterSwitches sw = options_.printerSwitches();
    // Applies to the Ostrak printer alone: a plain slip may be printed while a sale is open.
    if (sw.ostrakInUse() && sale_.state.Chk_estado) {
        // The slip cancels whatever the printer holds open.
        error(QStringLiteral("Hay una venta abierta: termínela antes de imprimir el retiro."));
        return;
    }
    Withdrawal w;
    w.momento = ui::Clock::instance().now();
    w.ncaja = options_.text(QStringLiteral("Texto"), QStringLiteral("1"));
    w.motivo = ComboMotivo->currentText();
    w.importe = *importe;
    try {
        // The false concerns how quotes count in sales and has no effect on company(). A true from
        // slip() ends the click here; a false goes on to the plain printer. An exception is shown
        // and also ends it, so a fiscal slip that failed halfway is not followed by a second one
        // on the plain printer.
        w.empresa = closing::ClosingQueries(sale_.transaction(), false).company();
        if (printers::FiscalDocument::forSwitches(sw)->slip(slipLines(w)))
            return;
    } catch (const std::exception& e) {
        error(ui::errorText(e));
        return;
    }
    if (!sw.plainTicketInUse())
        return; // no printer of this kind prints the slip
    // The report is a member and keeps its labels between clicks, so all three are written again
    // before each print.
    report_.QRcaja()->setText(QStringLiteral(" ") + w.ncaja);
    report_.QRconcepto()->setText(w.motivo);
    report_.QRimporte()->setText(QStringLiteral("$ ") + numberFormat(w.importe));
    // Starts as a failure so that it has a value on each path; the print or the catch replaces it.
    report::Result printed = report::Result::failure(QString());
    try {
        printed = report_.printOn(sale_.transaction(), printer_);
    } catch (const std::exception& e) {
        printed = report::Result::failure(ui::errorText(e));
    }
    if (!printed)
        error(printed.error);
    // Reached after a print and after a reported failure alike.
    close();
}

} // namespace cashfund
