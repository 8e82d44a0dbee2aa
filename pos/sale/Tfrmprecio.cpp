/*
 * Asks for a missing price in a modal window and leaves it in precio0 for the caller to read after
 * acceptance; there is no cancel button, but Esc still rejects.
 */
#include "sale/Tfrmprecio.h"

#include "sale/PromptEdit.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sale {

Tfrmprecio::Tfrmprecio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmprecio"));
    setWindowTitle(QStringLiteral("Precio"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("El producto seleccionado no posee el"), this);
    Label2 = new QLabel(QStringLiteral("costo correspondiente,"), this);
    Label3 = new QLabel(QStringLiteral("deberá ingresarlo para continuar."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    precio0 = newPromptEdit(this, "precio0", 9999999.99);
    layout->addWidget(precio0);
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    // Enter in the price edit goes on to the dialog, which then presses this button.
    BOK->setDefault(true);
    layout->addWidget(BOK);
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmprecio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // No start value is set here, so a window shown again begins with whatever precio0 holds.
    focusSelected(precio0);
}

} // namespace sale
