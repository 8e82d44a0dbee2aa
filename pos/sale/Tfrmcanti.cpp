/*
 * Asks for one quantity in a modal window that starts from 1 at every showing. OK or Enter accepts
 * and Cancelar rejects; the number itself stays in Ecantidad, to be read after acceptance.
 */
#include "sale/Tfrmcanti.h"

#include "sale/PromptEdit.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sale {

Tfrmcanti::Tfrmcanti(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcanti"));
    setWindowTitle(QStringLiteral("CANTIDAD"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("INDIQUE LA CANTIDAD DEL PRODUCTO Y PULSE ENTER"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Ecantidad = newPromptEdit(this, "Ecantidad", 99999.99);
    layout->addWidget(Ecantidad);
    auto* buttons = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("&OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    // With auto-default off, neither button takes Enter; the event filter answers it instead.
    BOK->setAutoDefault(false);
    BCancelar->setAutoDefault(false);
    buttons->addWidget(BOK);
    buttons->addWidget(BCancelar);
    layout->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The spin box and the line edit inside it are separate objects, and keys or focus can reach
    // either, so both are filtered.
    Ecantidad->installEventFilter(this);
    Ecantidad->findChild<QLineEdit*>()->installEventFilter(this);
}

void Tfrmcanti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Drops a quantity left from an earlier use of the same window.
    Ecantidad->setValue(1);
    focusSelected(Ecantidad);
}

bool Tfrmcanti::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The filter swallows the key before the spin box sees it, so the typed text must be
            // turned into the value here.
            Ecantidad->interpretText();
            accept();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Entering the edit again selects all of it (after the click has placed the cursor).
        QTimer::singleShot(0, Ecantidad, [e = Ecantidad] { e->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sale
