#pragma once
// "Confirme": the confirmation before every sale is deleted. OK deletes DETALLE and FACTURAS in one
// transaction committed at once (an error deletes nothing) and re-opens the data module's tables.

#include <QDialog>

class QLabel;
class QPushButton;

namespace backoffice {

class Tdm;

class TFconfirm : public QDialog {
    Q_OBJECT
public:
    explicit TFconfirm(Tdm& dm, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // "&Cancelar"

private:
    void deleteAll();

    Tdm& dm_;
};

} // namespace backoffice
