/*
 * Shows an image scaled to fit its label and emits a signal when the user asks to paste, by key or
 * by context menu. It never touches the clipboard itself: whoever receives the signal decides
 * whether to paste and calls setImagen with the result.
 */
#include "CajaImagen.h"

#include <QAction>
#include <QKeyEvent>

namespace backoffice {

CajaImagen::CajaImagen(QWidget* parent)
    : QLabel(parent)
{
    // A QLabel takes no focus by default, and without focus the paste key would never arrive.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(120, 90);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* paste = new QAction(QStringLiteral("&Pegar"), this);
    connect(paste, &QAction::triggered, this, &CajaImagen::pegar);
    addAction(paste);
}

void CajaImagen::setImagen(const QImage& image)
{
    imagen_ = image;
    pintar();
}

void CajaImagen::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        emit pegar();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CajaImagen::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    pintar();
}

void CajaImagen::pintar()
{
    if (imagen_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // Scales from the kept original each time, so repeated resizing does not degrade the picture.
    // A 400x300 image in a 200x100 area becomes 133x100. The size is raised to at least 1x1
    // because scaling to an empty size gives a null image.
    setPixmap(QPixmap::fromImage(imagen_.scaled(contentsRect().size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation)));
}

} // namespace backoffice
