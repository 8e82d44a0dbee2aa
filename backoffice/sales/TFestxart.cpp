/*
 * Looks up how many units of an article were sold on a day. Enter in the code box starts the
 * query, and the answer replaces the text of the result label. The date box is set to today
 * whenever the window is shown; changing it does not query by itself, so Enter must be pressed
 * again in the code box.
 */
#include "TFestxart.h"

#include "ErrorDictionary.h"
#include "SalesFigures.h"
#include "SalesWidgets.h"
#include "Tdm.h"
#include "ui/Clock.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace backoffice {

TFestxart::TFestxart(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Festxart"));
    setWindowTitle(QStringLiteral("Estadisticas por Articulo"));
    auto* form = new QFormLayout(this);
    Ecod = new QLineEdit(this);
    form->addRow(QStringLiteral("Ingrese el Código"), Ecod);
    fecha = salesDateEdit(this, QStringLiteral("fecha"));
    form->addRow(QStringLiteral("Fecha"), fecha);
    auto* result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("Cantidad de productos vendidos: "), this));
    Label3 = new QLabel(QStringLiteral("000"), this);
    result->addWidget(Label3, 1);
    form->addRow(result);
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    form->addRow(BitBtn1);
    connect(Ecod, &QLineEdit::returnPressed, this, &TFestxart::EcodEnter);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void TFestxart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fecha->setDate(ui::Clock::instance().today());
}

void TFestxart::EcodEnter()
{
    guarded(this, [this] {
        dm_.startIfInactive();
        const std::optional<double> units = SalesFigures::articleUnits(dm_.session().transaction(), Ecod->text(), fecha->date());
        // No sales shows as a blank, which sets it apart from a sum of 0. QString::number drops
        // trailing zeros: 12.0 appears as 12, and 2.5 as 2.5.
        Label3->setText(units ? QString::number(*units) : QString());
    });
}

} // namespace backoffice
