#pragma once
// "Marcas": the brands (MARCAS) in a grid on the window's own table, ordered by MARCA. The row key is
// the database's. The posts wait for the program's next commit.

#include <QWidget>

class QPushButton;

namespace data {
class DataGrid;
class DataSource;
class TableDataset;
}

namespace backoffice {

class RowButtons;
class Tdm;

class TFmarcas : public QWidget {
    Q_OBJECT
public:
    explicit TFmarcas(Tdm& dm, QWidget* parent = nullptr);
    ~TFmarcas() override;

    data::TableDataset* Tmarcas = nullptr;
    data::DataSource* DSmarcas = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    RowButtons* Botones = nullptr;   // "&Nueva", "&Borrar", "&Cancelar", "&Guardar"
    QPushButton* BtnCerrar = nullptr; // "&Cerrar"

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
};

} // namespace backoffice
