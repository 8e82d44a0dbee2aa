#pragma once
// Esc in a box of a line-entry path moves the focus back to the box before it, as the Enter keys
// move it on.

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace backoffice {

class EscapeBack : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void add(QWidget* from, QWidget* to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QPointer<QWidget>> back_;
};

} // namespace backoffice
