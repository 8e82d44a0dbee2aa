#pragma once
// "SUB Rubros 1": the first-level sub-categories (SUBRUBROS) in a grid with a navigator. Row keys
// are left to the database.

#include <QWidget>

class QPushButton;

namespace data {
class DataGrid;
class Navigator;
}

namespace backoffice {

class Tdm;

class TFSUBrubros1 : public QWidget {
    Q_OBJECT
public:
    explicit TFSUBrubros1(Tdm& dm, QWidget* parent = nullptr);

    data::Navigator* DBNavigator1 = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&CERRAR"

protected:
    void showEvent(QShowEvent* event) override;

private:
    Tdm& dm_;
};

} // namespace backoffice
