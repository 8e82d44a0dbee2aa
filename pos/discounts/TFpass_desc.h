#pragma once
// "Se requiere autorización": the administrator's card opens the discount window that suits the printer
// in use. Shown modally by Alt+D. OK is enabled once the field holds the card's code and stays so until
// the prompt closes; every close empties the field to "0".

#include "discounts/DiscountWindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pos {
class TillOptions;
}

namespace discounts {

class TFDESCREC;
class TFdesc_R_ep;

class TFpass_desc : public QDialog {
    Q_OBJECT
public:
    TFpass_desc(pos::TillOptions& options, TFDESCREC* descrec, TFdesc_R_ep* epson, QWidget* parent = nullptr);

    void epassChange();
    void bokClick(); // opens the window of the printer in use, then closes the prompt

    QLabel* Label1;
    QLabel* Lsintarjeta; // shown while no card code is kept
    QLineEdit* epass;
    QPushButton* bok;
    QPushButton* BCerrar;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString keptCard() const;

    pos::TillOptions& options_;
    TFDESCREC* descrec_;
    TFdesc_R_ep* epson_;
};

} // namespace discounts
