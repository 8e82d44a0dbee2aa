#pragma once
// The data buttons of a table window: new, delete (after "¿Desea eliminar el registro?"), cancel and
// save (post), each on the window's table. What they throw goes to the program's error handler.

#include <QWidget>

#include <functional>

class QPushButton;

namespace data {
class Dataset;
}

namespace backoffice {

class RowButtons : public QWidget {
    Q_OBJECT
public:
    RowButtons(data::Dataset& table, const QString& newCaption, QWidget* parent);

    QPushButton* BtnNuevo = nullptr;
    QPushButton* BtnBorrar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnGuardar = nullptr;

private:
    QPushButton* add(const QString& caption, const QString& name, std::function<void()> action);
};

} // namespace backoffice
