/*
 * Builds the small dialog with the program's name and version, closed by its one button through
 * accept. Its children belong to the dialog, which frees them with itself.
 */
#include "TAboutBox.h"

#include "WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace basic {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Tessaly"), this));
    layout->addWidget(new QLabel(QStringLiteral("Versión: 1.33"), this));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    layout->addWidget(OKButton, 0, Qt::AlignCenter);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Centred at each showing, after the base class has handled the event, so a dialog moved earlier
// returns to the middle.
void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

} // namespace basic
