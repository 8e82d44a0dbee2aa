#pragma once
// ALTAS, BAJAS y MODIFICACIONES "CLIENTES": the customers' main columns on the program's session;
// "&GUARDAR" makes everything posted so far durable.

#include "data/DataGrid.h"
#include "data/FinderEdit.h"
#include "data/Navigator.h"
#include "data/Session.h"
#include "data/TableDataset.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace basic {

class TFACLI : public QWidget {
    Q_OBJECT
public:
    explicit TFACLI(data::Session& session, QWidget* parent = nullptr);

    data::TableDataset* IBTclientes; // CLIENTES by NOMBRE
    data::DataSource* DSclientes;

    data::FinderEdit* DBFinderNombre;
    data::Navigator* Navegador;
    QRadioButton* PorNombre;
    QRadioButton* PorNumero;
    QTabWidget* PageControl1;
    QWidget* Ficha;
    QLineEdit* EditID;
    QLineEdit* EditNOMBRE;
    QLineEdit* EditDOCUMEN;
    QLineEdit* EditDOM;
    QComboBox* ComboTIPODOC;
    QComboBox* ComboRESPIVA;
    QLineEdit* EditTEL;
    QPlainTextEdit* MemoOBS;
    data::DataGrid* Grid;
    QPushButton* BGuardar;
    QPushButton* BExportar; // no action, as it always was
    QPushButton* BAyuda;
    QPushButton* BCerrar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    data::Session& session_;
};

} // namespace basic
