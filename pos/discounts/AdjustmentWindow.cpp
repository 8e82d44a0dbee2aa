/*
 * Provides the shared frame of the discount windows: an amount field, two buttons and the step
 * from pressing apply to closing. A derived window adds its amount field, its own controls and
 * then the buttons, since each goes below the last. It describes the adjustment through request(),
 * which is read at the moment of applying.
 */
#include "discounts/AdjustmentWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace discounts {

AdjustmentWindow::AdjustmentWindow(const document::TillSale& sale, const QString& objectName, QWidget* parent)
    : QDialog(parent), v_(sale)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Descuentos / Recargos"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    main_ = new QVBoxLayout(this);
}

void AdjustmentWindow::addAmount(const QString& caption)
{
    auto* row = new QHBoxLayout();
    // A derived window must call this before it is shown, because showEvent uses the field without
    // checking it.
    Epor = new QLineEdit(QStringLiteral("0.00"), this);
    Epor->setObjectName(QStringLiteral("Epor"));
    Epor->setAlignment(Qt::AlignRight);
    auto* label = new QLabel(caption, this);
    label->setBuddy(Epor);
    row->addWidget(label);
    row->addWidget(Epor);
    main_->addLayout(row);
}

QPushButton* AdjustmentWindow::addButtons(const QString& applyName)
{
    auto* row = new QHBoxLayout();
    auto* apply = new QPushButton(QStringLiteral("&Aplicar"), this);
    apply->setObjectName(applyName);
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    for (QPushButton* b : {apply, BCerrar})
        b->setAutoDefault(false);
    row->addStretch(1);
    row->addWidget(apply);
    row->addWidget(BCerrar);
    main_->addLayout(row);
    connect(BCerrar, &QPushButton::clicked, this, &QDialog::close);
    // Only the close button is connected here; the caller connects the returned one, normally to
    // applyAndClose().
    return apply;
}

bool AdjustmentWindow::applyAndClose()
{
    const bool applied = AdjustmentStep::applyTo(v_, request(), this);
    // After a refusal the window stays open with what was typed, so the cashier can correct it.
    if (applied)
        close();
    return applied;
}

void AdjustmentWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    Epor->setFocus();
    // With the text selected, the first key typed replaces the "0.00".
    Epor->selectAll();
}

} // namespace discounts
