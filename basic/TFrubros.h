#pragma once
// "Rubros": the categories on the program's session; it commits nothing itself.

#include "data/DataGrid.h"
#include "data/Navigator.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace basic {

class TFrubros : public QWidget {
    Q_OBJECT
public:
    explicit TFrubros(data::Session& session, QWidget* parent = nullptr);

    data::TableDataset* IBTrubros; // RUBROS by RUBRO
    data::DataSource* DSrubros;

    QLineEdit* EditID;
    data::Navigator* Navegador;
    QPushButton* BCerrar;
    data::DataGrid* Grid;
    QPushButton* BOrdenNro;
    QPushButton* BOrdenRubro;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace basic
