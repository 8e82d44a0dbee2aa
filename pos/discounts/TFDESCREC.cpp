/*
 * Builds the window for four adjustments and turns its state into an AdjustmentRequest. The chosen
 * option's number links everything: it is the index of the radio button, its id in the button
 * group and the index of its printer text. Both the button and Enter in the amount field go
 * through aplicClick(), and request() reads the widgets afresh whenever it is called.
 */
#include "discounts/TFDESCREC.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace discounts {

namespace {

// Both tables follow the order of Opcion; moving an entry in one alone would show one adjustment
// and print another.
const char* const kCaptions[] = {"&1 Descuento último item", "&2 Recargo último item", "&3 Descuento general",
    "&4 Recargo general"};
const char* const kPrinterTexts[] = {"Descuento ultimo item", "Recargo ultimo item", "Descuento General",
    "Recargo General"};

} // namespace

TFDESCREC::TFDESCREC(const document::TillSale& sale, QWidget* parent)
    : AdjustmentWindow(sale, QStringLiteral("FDESCREC"), parent)
{
    RGrup = new QGroupBox(QStringLiteral("Seleccione una opción: "), this);
    RGrup->setObjectName(QStringLiteral("RGrup"));
    auto* options = new QVBoxLayout(RGrup);
    opciones_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        RGrupItems[i] = new QRadioButton(QString::fromUtf8(kCaptions[i]), RGrup);
        // The id equals the Opcion value, which lets option() return checkedId() directly.
        opciones_->addButton(RGrupItems[i], i);
        options->addWidget(RGrupItems[i]);
    }
    RGrupItems[DescuentoGeneral]->setChecked(true);
    main_->addWidget(RGrup);

    auto* modo = new QGroupBox(QStringLiteral("Modo de operación por:"), this);
    // These buttons have their own group box, so choosing a mode does not uncheck the option
    // above.
    auto* modes = new QHBoxLayout(modo);
    Rfijo = new QRadioButton(QStringLiteral("Monto &Fijo"), modo);
    Rfijo->setObjectName(QStringLiteral("Rfijo"));
    Rporcentaje = new QRadioButton(QStringLiteral("&Porcentaje"), modo);
    Rporcentaje->setObjectName(QStringLiteral("Rporcentaje"));
    Rfijo->setChecked(true);
    modes->addWidget(Rfijo);
    modes->addWidget(Rporcentaje);
    main_->addWidget(modo);

    addAmount(QStringLiteral("Ingrese el &Monto o %"));
    auto* aviso = new QLabel(QStringLiteral("Los recargos y descuentos alteran el Total y deben ser realizados al "
                                            "finalizar las ventas.\nLuego de esta operación solo podrá emitir los "
                                            "comandos TOTALIZAR o CANCELAR."),
        this);
    aviso->setWordWrap(true);
    main_->addWidget(aviso);
    aplic = addButtons(QStringLiteral("aplic"));

    connect(aplic, &QPushButton::clicked, this, [this] { aplicClick(); });
    connect(Epor, &QLineEdit::returnPressed, this, &TFDESCREC::EporEnter);
}

int TFDESCREC::option() const { return opciones_->checkedId(); }

void TFDESCREC::setOption(int opcion)
{
    // A number outside 0 to 3 is ignored and the current choice stays.
    if (opcion >= 0 && opcion < 4)
        RGrupItems[opcion]->setChecked(true);
}

bool TFDESCREC::isPercent() const { return Rporcentaje->isChecked(); }

AdjustmentRequest TFDESCREC::request() const
{
    // checkedId() is -1 when nothing is checked; falling back to the general discount also keeps
    // the index into kPrinterTexts valid. Option 1, for example, gives LastItem, discount false
    // and "Recargo ultimo item".
    const int o = option() < 0 ? int(DescuentoGeneral) : option();
    AdjustmentRequest r;
    r.target = o == DescuentoUltimo || o == RecargoUltimo ? AdjustmentTarget::LastItem : AdjustmentTarget::General;
    r.discount = o == DescuentoUltimo || o == DescuentoGeneral;
    r.mode = isPercent() ? AdjustmentMode::Percent : AdjustmentMode::Fixed;
    r.amount = Epor->text();
    r.printerText = QString::fromUtf8(kPrinterTexts[o]);
    return r;
}

void TFDESCREC::EporEnter()
{
    aplicClick();
    // Runs whether or not the adjustment was applied; a click on the button leaves the amount as
    // it is.
    Epor->setText(QStringLiteral("0.00"));
}

} // namespace discounts
