/*
 * Keeps the image at full size and scales the shown pixmap from it at each resize, so repeated
 * resizing does not add up losses. The paste key and the menu only emit pasteRequested; a listener
 * supplies the picture through setPicture.
 */
#include "data/PictureBox.h"

#include <QAction>
#include <QKeyEvent>

namespace data {

PictureBox::PictureBox(QWidget* parent)
    : QLabel(parent)
{
    // A label takes no keyboard focus by default, and without it the paste key would not arrive.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(120, 90);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* paste = new QAction(QStringLiteral("&Pegar"), this);
    connect(paste, &QAction::triggered, this, &PictureBox::pasteRequested);
    addAction(paste);
}

void PictureBox::setPicture(const QImage& image)
{
    picture_ = image;
    paint();
}

void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        emit pasteRequested();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    paint();
}

void PictureBox::paint()
{
    if (picture_.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // A 400x200 image in a 120x90 area becomes 120x60. The 1x1 minimum keeps the target from being
    // empty.
    setPixmap(QPixmap::fromImage(picture_.scaled(contentsRect().size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation)));
}

} // namespace data
