/*
 * Runs the payment-means window, from reading the means to handing the charge to PaymentByMeans.
 * Each showing reloads the means and the total and selects a means; that selection works out the
 * surcharged total, and from it num1Change derives the amount due, the cash remainder and what the
 * sale screen holds about the payment. OK checks the typed amount again and charges it. The flag
 * cargando_ silences the widget signals while the code itself fills or resets the fields, so those
 * changes do not reach the sale.
 */
#include "payment/TFormapago.h"
#include "ui/UpperCaseValidator.h"

#include "db/Database.h"
#include "ui/DialogService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace payment {

namespace {

using sale::amountText;

template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

const QString kCero = QStringLiteral("0.00");

} // namespace

TFormapago::TFormapago(const document::TillSale& sale, QWidget* parent)
    : QDialog(parent), v_(sale), charge_(sale)
{
    setObjectName(QStringLiteral("Formapago"));
    setWindowTitle(QStringLiteral("Medios de pago"));
    setModal(false);
    createControls();
}

void TFormapago::createControls()
{
    auto* main = new QVBoxLayout(this);
    auto* fila = new QHBoxLayout();
    NombreFP = named(new QComboBox(this), "NombreFP");
    BAnterior = named(new QPushButton(QStringLiteral("&Anterior"), this), "BAnterior");
    BSiguiente = named(new QPushButton(QStringLiteral("&Siguiente"), this), "BSiguiente");
    fila->addWidget(NombreFP, 1);
    fila->addWidget(BAnterior);
    fila->addWidget(BSiguiente);
    main->addLayout(fila);
    main->addWidget(new QLabel(QStringLiteral("Presione ALT+S o ALT+A para cambiar el medio de pago"), this));
    Imagen = named(new QLabel(this), "Imagen");
    Imagen->setMinimumHeight(64);
    main->addWidget(Imagen);

    auto* form = new QFormLayout();
    ecomp = named(new QLineEdit(this), "ecomp");
    edes = named(new QLineEdit(this), "edes");
    // The field is the validator's parent, so it is deleted along with the field.
    edes->setValidator(new ui::UpperCaseValidator(edes));
    num1 = named(new QLineEdit(kCero, this), "num1");
    num2 = named(new QLineEdit(kCero, this), "num2");
    num2->setReadOnly(true);
    Ltotal = named(new QLabel(QStringLiteral("0.00"), this), "Ltotal");
    LPorRecargo = named(new QLabel(this), "LPorRecargo");
    Ltotal2 = named(new QLabel(QStringLiteral("0.00"), this), "Ltotal2");
    form->addRow(QStringLiteral("Num. de Comprobante"), ecomp);
    form->addRow(QStringLiteral("Descripción/Comentario"), edes);
    form->addRow(QStringLiteral("Importe a Crédito"), num1);
    form->addRow(QStringLiteral("Saldo en Efectivo"), num2);
    form->addRow(QStringLiteral("TOTAL"), Ltotal);
    form->addRow(QStringLiteral("Porcentaje de recargo: "), LPorRecargo);
    form->addRow(QStringLiteral("Total con recargo por financiación:"), Ltotal2);
    main->addLayout(form);
    main->addWidget(new QLabel(QStringLiteral("Los Recargos se aplican solo a comprobantes fiscales."), this));

    auto* botones = new QHBoxLayout();
    bt1 = named(new QPushButton(QStringLiteral("&OK"), this), "bt1");
    // Stays off until num1Change finds an amount due above zero.
    bt1->setEnabled(false);
    BitBtn2 = named(new QPushButton(QStringLiteral("&Cerrar"), this), "BitBtn2");
    botones->addWidget(bt1);
    botones->addWidget(BitBtn2);
    main->addLayout(botones);

    connect(NombreFP, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            NombreFPChange();
    });
    connect(BSiguiente, &QPushButton::clicked, this, &TFormapago::next);
    connect(BAnterior, &QPushButton::clicked, this, &TFormapago::previous);
    connect(num1, &QLineEdit::textChanged, this, [this] {
        if (!cargando_)
            num1Change();
    });
    connect(bt1, &QPushButton::clicked, this, &TFormapago::bt1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormapago::BitBtn2Click);
}

// Loading here rather than in the constructor means a window kept and shown again picks up the
// current sale and the current rows of FORMADEPAGO.
void TFormapago::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Closing the window in any way leaves the first means current.
void TFormapago::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Not while hidden: the sale screen's cash box is no longer this window's.
    cargando_ = true;
    if (!means_.empty())
        NombreFP->setCurrentIndex(0);
    cargando_ = false;
}

void TFormapago::FormShow()
{
    try {
        means_ = readPaymentMeans(v_.transaction());
    } catch (const db::DbError& e) {
        // After a failed read the window goes on with an empty list: selectMeans does nothing and
        // OK finds no current means.
        means_.clear();
        ui::DialogService::instance().error(this, e.message());
    }
    // Clearing the combo and adding its first item both move the current index; unguarded, the
    // handler would run on a half-filled list.
    cargando_ = true;
    NombreFP->clear();
    for (const PaymentMeansRow& m : means_)
        NombreFP->addItem(m.NOMBRE);
    cargando_ = false;
    double total = 0;
    // Taken through run, as the total belongs to the sale screen's state and not to this window.
    v_.run([&] { total = sale::cellValue(v_.state.Label16); });
    Ltotal->setText(amountText(total));
    // With two or more means the second is chosen, with one the first; with none selectMeans
    // returns at once.
    selectMeans(means_.size() > 1 ? 1 : 0);
}

void TFormapago::selectMeans(int row)
{
    // Also catches the -1 that next() computes when there are no means.
    if (means_.empty() || row < 0 || row >= int(means_.size()))
        return;
    // Qt sends no change signal when the index is already the one asked for, so the handler is
    // called directly; otherwise the labels would keep the previous sale's figures.
    if (NombreFP->currentIndex() == row)
        NombreFPChange();
    else
        NombreFP->setCurrentIndex(row); // the change signal runs NombreFPChange
}

// Stops at the last means instead of wrapping round to the first.
void TFormapago::next() { selectMeans(std::min(NombreFP->currentIndex() + 1, int(means_.size()) - 1)); }

void TFormapago::previous() { selectMeans(std::max(NombreFP->currentIndex() - 1, 0)); }

// The pointer goes into means_ and holds only until FormShow next replaces the rows; null when
// nothing is selected.
const PaymentMeansRow* TFormapago::currentMeans() const
{
    const int i = NombreFP->currentIndex();
    return i >= 0 && i < int(means_.size()) ? &means_[std::size_t(i)] : nullptr;
}

int TFormapago::MEDIO() const
{
    const PaymentMeansRow* m = currentMeans();
    return m ? m->ID : 0;
}

void TFormapago::NombreFPChange()
{
    const PaymentMeansRow* m = currentMeans();
    if (!m)
        return;
    LPorRecargo->setText(amountText(m->POR_RECARGO));
    QPixmap picture;
    if (!m->IMAGEN.isEmpty() && picture.loadFromData(m->IMAGEN))
        Imagen->setPixmap(picture);
    else
        Imagen->clear();
    // A means without a surcharge brings the total back: the last means' surcharge is not owed.
    double conRecargo = 0;
    // Worked out on the sale's own total and not on the label, and tested anew at each change,
    // since the document letter or the grid lines may differ by then.
    v_.run([&] { conRecargo = totalWithSurcharge(*m, v_.state.total(), surchargeApplies(v_.state, v_.options)); });
    Ltotal2->setText(amountText(conRecargo));
    // The amount due depends on the means, so the amount already typed must be checked and split
    // again.
    num1Change();
}

void TFormapago::num1Change()
{
    // The larger of both totals is due: with 100.00 and a surcharged 110.00 it is 110.00; without
    // a surcharge the two are equal.
    amountDue_ = std::max(sale::cellValue(Ltotal->text()), sale::cellValue(Ltotal2->text()));
    bt1->setEnabled(sale::toCents(amountDue_) > 0);
    const std::optional<double> importe = readAmount(num1->text(), amountDue_);
    const PaymentMeansRow* m = currentMeans();
    // An unusable amount leaves the remainder and the sale's state as the last valid one set them.
    if (!importe || !m)
        return; // told when OK is pressed
    // With 110.00 due and 30.00 typed, 80.00 is left in cash, and the sale receives the sum of
    // both parts, 110.00 again.
    const double resto = amountDue_ - *importe;
    num2->setText(amountText(resto));
    v_.run([&] {
        v_.state.Editpagopar = *importe + resto;
        charge_.setMeansLine(*m, *importe);
    });
}

bool TFormapago::bt1Click()
{
    const PaymentMeansRow* m = currentMeans();
    if (!m) {
        ui::DialogService::instance().info(this, QStringLiteral("No hay medios de pago para elegir."));
        return false;
    }
    QString mensaje;
    // Checked again because num1Change passes over a bad amount silently; here the cashier gets
    // the message and the field selected for retyping.
    const std::optional<double> importe = readAmount(num1->text(), amountDue_, &mensaje);
    if (!importe) {
        ui::DialogService::instance().warning(this, mensaje);
        num1->setFocus();
        num1->selectAll();
        return false;
    }
    // Holds its own copy of the means, so the charge does not depend on the combo or on means_
    // staying unchanged.
    const MeansCharge c{*m, ecomp->text(), edes->text(), *importe};
    bool cerrada = false;
    v_.run([&] { cerrada = charge_.charge(c); });
    // A charge that fails keeps the window open with its entries, ready for another try.
    if (!cerrada)
        return false;
    clearEntry();
    close();
    return true;
}

void TFormapago::clearEntry()
{
    // Without the guard, putting num1 back to 0.00 would run num1Change, which would write a
    // payment line and amount into the sale and could enable OK again.
    cargando_ = true;
    ecomp->clear();
    edes->clear();
    num1->setText(kCero);
    num2->setText(kCero);
    cargando_ = false;
    bt1->setEnabled(false);
}

void TFormapago::BitBtn2Click()
{
    clearEntry();
    close();
}

} // namespace payment
