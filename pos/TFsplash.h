#pragma once
// The window shown while the till starts: no behaviour of its own.

#include <QFrame>

namespace pos {

class TFsplash : public QFrame {
    Q_OBJECT
public:
    explicit TFsplash(QWidget* parent = nullptr);
};

} // namespace pos
