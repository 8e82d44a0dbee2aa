/*
 * Keeps a map from watched boxes to their predecessors and, on Escape, moves the focus there and
 * swallows the key.
 */
#include "EscapeBack.h"

#include <QKeyEvent>
#include <QWidget>

namespace backoffice {

void EscapeBack::add(QWidget* from, QWidget* to)
{
    back_.insert(from, to);
    from->installEventFilter(this);
}

bool EscapeBack::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // A box that has since been destroyed reads as null here, so Escape is then handled as
        // usual.
        if (QWidget* to = back_.value(watched)) {
            to->setFocus();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace backoffice
