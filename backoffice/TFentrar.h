#pragma once
// The back office's login "Seleccione un usuario y clave": a user from CAJEROS and the user's code.
// Results: QDialog::Accepted (enter), Rejected ("&Salir") or Resultado::No (refused: the program ends).

#include "LoginAdmission.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace data {
class FinderCombo;
}

namespace backoffice {

class Tdm;

class TFentrar : public QDialog {
    Q_OBJECT
public:
    enum Result { No = 2 };

    // `modoDeposito` switches the main window to deposit mode.
    TFentrar(Tdm& dm, std::function<void()> depositMode, QWidget* parent = nullptr);

    // What showing the window does: the connection dialog when no path is set, then the user list.
    // Returns false when there is still no path (the user can only leave).
    bool prepare();

    data::FinderCombo* DBFinderCombo1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtnEntrar = nullptr;
    QPushButton* BitBtnSalir = nullptr;

    void logIn();

private:
    bool openTables();

    Tdm& dm_;
    std::function<void()> enterDepositMode_;
};

} // namespace backoffice
