#pragma once
// "INFORMACION": the till's version and the printer models it works with; opened from the options.

#include <QDialog>

class QPushButton;

namespace manual {

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    static QString version();
    static QStringList printerModels();

    QPushButton* BitBtn1; // closes it
};

} // namespace manual
