#pragma once
// "Personalizar.": which columns the card's article list shows. One box per column by its position
// in the list; the boxes are kept in "C:\Tarvenholm\grid.ini" [GRID], loaded at creation and saved
// whenever the window is hidden.

#include <QWidget>

#include <vector>

class QCheckBox;
class QPushButton;

namespace data {
class DataGrid;
}

namespace settings {
class PropsSaver;
}

namespace backoffice {

class TFgrilla : public QWidget {
    Q_OBJECT
public:
    explicit TFgrilla(data::DataGrid& articleList, QWidget* parent = nullptr);

    // In the order of the list's columns: "ID = Nº de Ficha" (always ticked, disabled) first.
    std::vector<QCheckBox*> Casillas;
    QPushButton* BtnGuardar = nullptr; // "&Guardar Preferencias y Cerrar"

    // Each box from the second on shows or hides its column of the list.
    void applyColumns();

private:
    data::DataGrid& list_;
    settings::PropsSaver* saver_ = nullptr;
};

} // namespace backoffice
