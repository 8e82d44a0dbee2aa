#pragma once
// "Seleccione un proveedor para referencias": the suppliers by name; "Asignar  a nueva referencia"
// gives the comparison's offer the supplier shown.

#include <QWidget>

class QPushButton;

namespace data {
class DataGrid;
class FinderEdit;
}

namespace backoffice {

class TFcompara;
class Tdm;

class TFsp : public QWidget {
    Q_OBJECT
public:
    TFsp(Tdm& dm, TFcompara& comparison, QWidget* parent = nullptr);

    data::FinderEdit* EBuscar = nullptr;  // "Buscar por nombre"
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BAsignar = nullptr;      // "Asignar  a nueva referencia"
    QPushButton* BCerrar = nullptr;

    void assign();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
    TFcompara& comparison_;
};

} // namespace backoffice
