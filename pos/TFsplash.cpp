/*
 * Builds a frameless white start-up window that stays on top, with three centred lines of fixed
 * text; showing and closing it is left to the caller.
 */
#include "TFsplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace pos {

TFsplash::TFsplash(QWidget* parent)
    : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Fsplash"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* l = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Solmarin - Punto de Venta"), this);
    QFont f = title->font();
    f.setPointSize(20);
    f.setBold(true);
    title->setFont(f);
    l->addWidget(title, 0, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Versión 11.9 - Revisión 2013"), this), 0, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Impresoras: Ostrak, Epson, Bematech y tickets no fiscales"), this), 0, Qt::AlignCenter);
    resize(460, 220);
    // Comes after resize because rect() must have its final size: half of 460 by 220 is taken from
    // the screen's centre to get the top left corner. Without a screen the position is left alone.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

} // namespace pos
