#pragma once
// "COMBOS": the components of the combo article the card is on. "Buscar Combo" moves the card's table
// as the user types; the list is COMBOS of that article; a component is added through the picker
// (TFbuscar) and removed by its ID. Nothing is committed here.

#include "ComboComponents.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace data {
class DataGrid;
class DataSource;
class FieldLinks;
class FinderEdit;
class QueryDataset;
}

namespace backoffice {

class Tdm;

class TFCOMBO : public QWidget {
    Q_OBJECT
public:
    // `articles` is the card's table, the one "Buscar Combo" moves.
    TFCOMBO(Tdm& dm, data::DataSource* articles, QWidget* parent = nullptr);

    data::FinderEdit* EdBuscar = nullptr;   // "Buscar Combo", on CODFAB
    QLineEdit* DBEdit1 = nullptr;           // "Descripcion": ARTZIP
    QLineEdit* DBEdit2 = nullptr;           // the combo's ID
    QToolButton* BtnRefrescar = nullptr;    // lists the components again
    data::DataGrid* DBGrid1 = nullptr;
    data::QueryDataset* QCombos = nullptr;  // "select * from COMBOS where IDA = :ARTI;"
    QPushButton* BtnIncluir = nullptr;      // "Buscar Articulos para incluir"
    QPushButton* BtnQuitar = nullptr;       // "&Quitar del combo"
    QPushButton* BtnCerrar = nullptr;       // "&Cerrar"

    void setPicker(QWidget* picker) { picker_ = picker; }
    ComboComponents& components() { return components_; }

    // The combo shown: the card's current article's ID, null when there is none.
    QVariant comboId() const;
    void listComponents();
    void removeSelected();

private:
    void located(const QString& text);

    Tdm& dm_;
    data::DataSource* articles_;
    ComboComponents components_;
    data::FieldLinks* links_ = nullptr;
    QWidget* picker_ = nullptr;
};

} // namespace backoffice
