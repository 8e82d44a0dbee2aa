#pragma once
// "Artículos incluidos en la venta": the lines of the pending sale chosen in the list, by article name,
// read only; OK closes it.

#include <QDialog>

class QPushButton;

namespace data {
class DataGrid;
class QueryDataset;
class Session;
}

namespace pending {

class TFarticulos : public QDialog {
    Q_OBJECT
public:
    TFarticulos(data::Session& session, QWidget* parent = nullptr);

    // Reads the lines of that sale (throws db::DbError) and shows them modally.
    void showSale(int saleId);

    data::DataGrid* DBGrid1;
    QPushButton* BitBtn1;
    data::QueryDataset* lines;
};

} // namespace pending
