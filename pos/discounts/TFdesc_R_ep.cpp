/*
 * Builds the window for an adjustment of the whole sale and turns its state into an
 * AdjustmentRequest. The button leads to the base class's applyAndClose(), and request() supplies
 * the amount text and the choice between discount and surcharge.
 */
#include "discounts/TFdesc_R_ep.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace discounts {

TFdesc_R_ep::TFdesc_R_ep(const document::TillSale& sale, QWidget* parent)
    : AdjustmentWindow(sale, QStringLiteral("Fdesc_R_ep"), parent)
{
    addAmount(QStringLiteral("&Monto:"));
    auto* group = new QGroupBox(QStringLiteral("&Seleccione una opción: "), this);
    auto* options = new QVBoxLayout(group);
    Rdescuento = new QRadioButton(QStringLiteral("&Descuento general"), group);
    Rdescuento->setObjectName(QStringLiteral("Rdescuento"));
    Rrecargo = new QRadioButton(QStringLiteral("&Recargo general"), group);
    Rrecargo->setObjectName(QStringLiteral("Rrecargo"));
    Rdescuento->setChecked(true);
    options->addWidget(Rdescuento);
    options->addWidget(Rrecargo);
    main_->addWidget(group);
    SpeedButton4 = addButtons(QStringLiteral("SpeedButton4"));
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
}

AdjustmentRequest TFdesc_R_ep::request() const
{
    AdjustmentRequest r;
    // Target and mode are constants because the window offers no choice of either. The two radio
    // buttons exclude each other, so reading Rdescuento is enough: unchecked means a surcharge, in
    // the flag and in the printed text alike.
    r.target = AdjustmentTarget::General;
    r.discount = Rdescuento->isChecked();
    r.mode = AdjustmentMode::Fixed;
    r.amount = Epor->text();
    r.printerText = r.discount ? QStringLiteral("DESCUENTO GENERAL") : QStringLiteral("RECARGO GENERAL");
    return r;
}

} // namespace discounts
