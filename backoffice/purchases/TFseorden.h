#pragma once
// "Seleccione una orden": the stored purchase orders of one date; prints the chosen one as TFreporden
// and can empty all orders.

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace data {
class DataGrid;
}

namespace backoffice {

class Tdm;
class TFreporden;

class TFseorden : public QWidget {
    Q_OBJECT
public:
    explicit TFseorden(Tdm& dm, QWidget* parent = nullptr);

    QDateEdit* Fecha1 = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BOK = nullptr;       // "&OK"
    QPushButton* BCancelar = nullptr; // "Cancelar"
    QPushButton* BBorrarTodo = nullptr; // "&Borrar Todo"

    // OK: the printed order, alive until its preview is closed (null before the first print).
    TFreporden* print();
    void clearAll();
    void showDate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
};

} // namespace backoffice
