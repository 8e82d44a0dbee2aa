/*
 * Prepares a frameless picture window, sized to its content and centred on the primary screen, all
 * in the constructor.
 */
#include "TSplashForm.h"

#include "Picture.h"
#include "FixedTexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace backoffice {

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(loadPicture(logoFile()));
    Image1->setMinimumSize(320, 200);
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1);
    adjustSize();
    // Centring needs the final size, so adjustSize comes first: on a 1920 x 1080 screen at the
    // origin, a 320 x 200 window moves to (800, 440).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace backoffice
