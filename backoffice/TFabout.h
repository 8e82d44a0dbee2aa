#pragma once
// The about box "Información".

#include <QDialog>

class QLabel;

namespace backoffice {

class TFabout : public QDialog {
    Q_OBJECT
public:
    explicit TFabout(QWidget* parent = nullptr);
    QLabel* Image1 = nullptr;
    QLabel* LabProducto = nullptr;
    QLabel* LabRevision = nullptr;
};

} // namespace backoffice
