#pragma once
// The splash window shown while the windows are created.

#include <QWidget>

class QLabel;

namespace backoffice {

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
    QLabel* Image1 = nullptr;
};

} // namespace backoffice
