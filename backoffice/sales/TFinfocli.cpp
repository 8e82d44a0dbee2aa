/*
 * Collects a customer number and a date range and opens the customer's report for them. Two
 * finders work on the same customer query, one by name and one by number, and the text of the
 * number finder is what preview reads. Showing the window resets the dates and opens the query if
 * it is closed. The preview runs from a separate report object found in the window registry, not
 * from this window.
 */
#include "TFinfocli.h"

#include "ErrorDictionary.h"
#include "TQRinfocli.h"
#include "SalesWidgets.h"
#include "Tdm.h"
#include "WholeNumber.h"
#include "WindowRegistry.h"
#include "data/FinderEdit.h"
#include "data/QueryDataset.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace backoffice {

TFinfocli::TFinfocli(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Finfocli"));
    setWindowTitle(QStringLiteral("Informe de clientes"));
    IBQuery1 = new data::QueryDataset(dm.session(), QStringLiteral("IBQuery1"), this);
    IBQuery1->setSql(QStringLiteral("select ID, NOMBRE from CLIENTES order by NOMBRE"));
    auto* form = new QFormLayout(this);
    DBFinder1 = new data::FinderEdit(this);
    DBFinder1->setToolTip(QStringLiteral("Buscar por nombre y apellido."));
    DBFinder1->setDataset(IBQuery1, QStringLiteral("NOMBRE"));
    form->addRow(QStringLiteral("BUSCAR POR NOMBRE"), DBFinder1);
    DBFinder2 = new data::FinderEdit(this);
    DBFinder2->setDataset(IBQuery1, QStringLiteral("ID"));
    form->addRow(QStringLiteral("Buscar por código"), DBFinder2);
    // After the finder by name has moved to a customer, its number is the one the report takes.
    connect(DBFinder1, &QLineEdit::textEdited, this, [this] {
        // With the query closed or empty there is no current customer, so the number stays as it
        // was. textEdited comes from typing and not from setText, so filling in the number here
        // does not count as an edit of that box.
        if (IBQuery1->active() && !IBQuery1->isEmpty())
            DBFinder2->setText(IBQuery1->asString(QStringLiteral("ID")));
    });
    Date1 = salesDateEdit(this, QStringLiteral("Date1"));
    Date2 = salesDateEdit(this, QStringLiteral("Date2"));
    form->addRow(QStringLiteral("Desde"), Date1);
    form->addRow(QStringLiteral("Hasta"), Date2);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Vista previa"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cerrar"), this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    form->addRow(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded(this, [this] { preview(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void TFinfocli::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QDate today = ui::Clock::instance().today();
    Date1->setDate(today);
    Date2->setDate(today);
    guarded(this, [this] {
        dm_.startIfInactive();
        // Opened at the first showing and left alone while it stays open, so showing the window
        // again does not reload the customers.
        if (!IBQuery1->active())
            IBQuery1->open();
    });
}

void TFinfocli::preview()
{
    const WholeNumber customer = WholeNumber::parse(DBFinder2->text());
    // Being valid and having a value are separate results of the parse. The report needs an actual
    // number, so both are required before the value is dereferenced.
    if (!customer.valid || !customer.value) {
        ui::DialogService::instance().warning(this, QStringLiteral("El código del cliente debe ser un número entero."));
        DBFinder2->setFocus();
        return;
    }
    auto* report = windows().find<TQRinfocli>(QStringLiteral("TQRinfocli"));
    if (!report)
        return;
    dm_.startIfInactive();
    // The number and dates are handed over before the window closes; from then on the preview
    // depends on the report alone.
    report->prepareFor(dm_.session().transaction(), *customer.value, Date1->date(), Date2->date());
    close();
    report->preview();
}

} // namespace backoffice
