#pragma once
// "Proveedores": the suppliers on the program's session. Every close of the window makes what was
// posted durable.

#include "data/DataGrid.h"
#include "data/Navigator.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace basic {

class TFprov : public QWidget {
    Q_OBJECT
public:
    explicit TFprov(data::Session& session, QWidget* parent = nullptr);

    // The table's index names and the fields each orders by.
    static std::optional<QString> indexFields(const QString& indexName);

    data::TableDataset* IBTprov;
    data::DataSource* DSprov;

    QComboBox* ComboORDEN;
    data::Navigator* Navegador;
    QTabWidget* PageControl1;
    QWidget* Ficha;
    QLineEdit* EditID;
    QLineEdit* EditNOMBRE;
    QLineEdit* EditDOCUMEN;
    QLineEdit* EditDOM;
    QLineEdit* EditCPLOC;
    QLineEdit* EditPROVINCIA;
    QComboBox* ComboRESPIVA;
    QComboBox* ComboTIPODOC;
    QLineEdit* EditDESCUENTO;
    QLineEdit* EditTEL;
    QPlainTextEdit* MemoOBS;
    data::DataGrid* Grid;
    QPushButton* BCerrar;
    QPushButton* BImprimir; // no action, as it always was

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void sortBy(int item);
    void commitRetaining();

    data::Session& session_;
};

} // namespace basic
