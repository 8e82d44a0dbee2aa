/*
 * Runs the window that asks for a date range and starts one of two outputs: the article report,
 * for all articles or one category, or a till's tax totals on screen. Showing the window resets
 * the dates and reloads the categories, so each opening starts from today. Both actions read the
 * controls when clicked, look up their target window or report in the registry, and make sure the
 * data module's transaction is active before using it.
 */
#include "TVtadiaria.h"

#include "DailySales.h"
#include "ErrorDictionary.h"
#include "TFIVAIB.h"
#include "TQRStock3.h"
#include "SalesWidgets.h"
#include "Tdm.h"
#include "WholeNumber.h"
#include "WindowRegistry.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace backoffice {

TVtadiaria::TVtadiaria(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Vtadiaria"));
    setWindowTitle(QStringLiteral("VENTAS DIARIAS"));
    auto* layout = new QVBoxLayout(this);
    rg1 = new QGroupBox(QStringLiteral("Opciones: "), this);
    rg1Items = new QButtonGroup(rg1);
    auto* options = new QVBoxLayout(rg1);
    const QStringList items = {QStringLiteral("Todos los Productos"), QStringLiteral("Ventas por Rubros")};
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], rg1);
        // The item's position becomes its button id, and print and optionChanged test for id 1.
        // Reordering the texts would therefore swap the meaning of the options.
        rg1Items->addButton(item, i);
        options->addWidget(item);
    }
    rg1Items->button(0)->setChecked(true);
    layout->addWidget(rg1);

    auto* form = new QFormLayout;
    LabRubro = new QLabel(QStringLiteral("Rubro"), this);
    EditR = new QComboBox(this);
    form->addRow(LabRubro, EditR);
    Date1 = salesDateEdit(this, QStringLiteral("Date1"));
    Date2 = salesDateEdit(this, QStringLiteral("Date2"));
    form->addRow(QStringLiteral("Desde"), Date1);
    form->addRow(QStringLiteral("Hasta"), Date2);
    Ed_numcaja = new QLineEdit(QStringLiteral("1"), this);
    form->addRow(QStringLiteral("Caja Nº:"), Ed_numcaja);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Totales por IVA-I.B"), this);
    BitBtn3->setToolTip(QStringLiteral("Solo se mostrarán en pantalla los totales IVA-I.B\nDentro del rango de fechas seleccionado."));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded(this, [this] { print(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded(this, [this] { showVatTotals(); }); });
    connect(rg1Items, &QButtonGroup::idClicked, this, [this] { optionChanged(); });
    // idClicked comes only from a user's click, not from setChecked above, so the category row has
    // to be hidden once by hand.
    optionChanged();
}

// The window object outlives a closing and may be shown again, so dates and categories are set
// here and not in the constructor.
void TVtadiaria::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QDate today = ui::Clock::instance().today();
    Date1->setDate(today);
    Date2->setDate(today);
    guarded(this, [this] { loadCategories(); });
}

void TVtadiaria::loadCategories()
{
    // Without clearing first, each new showing would append the same categories again.
    EditR->clear();
    dm_.startIfInactive();
    db::Query q(dm_.session().transaction(), QStringLiteral("select RUBRO from RUBROS order by RUBRO"));
    q.exec();
    while (q.next())
        EditR->addItem(q.asString(QStringLiteral("RUBRO")));
}

void TVtadiaria::optionChanged()
{
    const bool byCategory = rg1Items->checkedId() == 1;
    LabRubro->setVisible(byCategory);
    EditR->setVisible(byCategory);
}

void TVtadiaria::print()
{
    // An empty category means all articles. It is filled only for option 1, because the hidden
    // combo box still holds a text under option 0.
    DailySalesFilter filter{Date1->date(), Date2->date(), std::nullopt};
    if (rg1Items->checkedId() == 1)
        filter.category = EditR->currentText();
    auto* report = windows().find<TQRStock3>(QStringLiteral("TQRStock3"));
    if (!report)
        return;
    dm_.startIfInactive();
    db::Transaction& transaction = dm_.session().transaction();
    // Totals and rows use the same filter and the same transaction, so the sums printed at the end
    // belong to the listed articles.
    report->prepareFor(transaction, filter, DailySales::totals(transaction, filter));
    report->preview();
}

void TVtadiaria::showVatTotals()
{
    const WholeNumber till = WholeNumber::parse(Ed_numcaja->text());
    // Both tests must pass before the value is dereferenced below; otherwise the user is warned
    // and put back in the till field.
    if (!till.valid || !till.value) {
        ui::DialogService::instance().warning(this, QStringLiteral("El número de caja debe ser un número entero."));
        Ed_numcaja->setFocus();
        return;
    }
    auto* totals = windows().find<TFIVAIB>(QStringLiteral("TFIVAIB"));
    if (!totals)
        return;
    dm_.startIfInactive();
    // Only the dates and the till count here; the chosen option and category are not read.
    totals->showTotals(Date1->date(), Date2->date(), *till.value);
}

} // namespace backoffice
