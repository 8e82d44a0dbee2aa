#pragma once
// "Rubros": the categories (RUBROS) in a grid on the window's own table, ordered by NRO or by RUBRO,
// IMPRIME_DETALLE drawn as a check box that a click toggles. ID is the database's: CODRUB of the
// articles refers to it, so it is never typed. The posts wait for the program's next commit.

#include <QWidget>

#include <functional>

class QPushButton;

namespace data {
class DataGrid;
class DataSource;
class TableDataset;
}

namespace backoffice {

class RowButtons;
class Tdm;

class TFrubros : public QWidget {
    Q_OBJECT
public:
    explicit TFrubros(Tdm& dm, QWidget* parent = nullptr);
    ~TFrubros() override;

    data::TableDataset* Trubros = nullptr;
    data::DataSource* DSrubros = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    RowButtons* Botones = nullptr;          // "&Nuevo", "&Borrar", "&Cancelar", "&Guardar"
    QPushButton* BtnOrdenNro = nullptr;     // "Ordenar X Nro."
    QPushButton* BtnOrdenRubro = nullptr;   // "Ordenar X Rubro"
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnCerrar = nullptr;       // "&CERRAR"

    void orderBy(const QString& field); // closes the table, sets its order, opens it again
    void togglePrintDetail(int row);
    // The print button previews the categories report (set once the report exists).
    void setPrintAction(std::function<void()> print);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
    std::function<void()> print_;
};

} // namespace backoffice
