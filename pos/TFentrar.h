#pragma once
// "Seleccione un usuario y clave": the cashier's login, shown once by the sale screen after the
// database is open. Any result other than OK ends the program.

#include "CashierLogin.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pos {

class TForm1;
class TFopciones;

class TFentrar : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultNo = 7; // "&Salir" and a refused login

    TFentrar(TForm1& sale, TFopciones* options, QWidget* parent = nullptr);

    void BitBtn2Click(); // "&Entrar"
    const LoginOutcome& outcome() const { return outcome_; }

    // Where the manual-line window keeps its seller code; set once that window exists.
    void setManualSeller(QLineEdit* ecov) { ECOV_ = ecov; }

    QLineEdit* En;
    QLineEdit* Ecod;
    QCheckBox* CHKAbre;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

private:
    TForm1& sale_;
    TFopciones* options_;
    QLineEdit* ECOV_ = nullptr;
    LoginOutcome outcome_;
};

} // namespace pos
