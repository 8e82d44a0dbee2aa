#pragma once
// "Acerca de...": the program's name and version.

#include <QDialog>

class QPushButton;

namespace basic {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace basic
