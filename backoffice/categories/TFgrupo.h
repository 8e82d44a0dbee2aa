#pragma once
// "Agrupación / Familias de artículos": the groups (GRUPOS) with a navigator and a grid on the
// window's own table; the number is typed. The posts wait for the program's next commit.

#include <QWidget>

class QPushButton;

namespace data {
class DataGrid;
class DataSource;
class Navigator;
class TableDataset;
}

namespace backoffice {

class Tdm;

class TFgrupo : public QWidget {
    Q_OBJECT
public:
    explicit TFgrupo(Tdm& dm, QWidget* parent = nullptr);
    ~TFgrupo() override;

    data::TableDataset* Tgrupos = nullptr;
    data::DataSource* DSgrupos = nullptr;
    data::Navigator* DBNavigator1 = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BtnCerrar = nullptr; // "&Cerrar"

protected:
    void changeEvent(QEvent* event) override;

private:
    void openTable();
    Tdm& dm_;
};

} // namespace backoffice
