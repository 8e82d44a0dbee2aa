#pragma once
// "Estadísticas": the articles marked for re-order between two mark dates, for every supplier or for
// the one in the supplier box, listed in the grid or printed as a purchase order.

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace data {
class DataGrid;
class DataSource;
class QueryDataset;
}

namespace backoffice {

class Tdm;
class TFSPROV;
class TrepMARCADOS;

class TFEstad : public QWidget {
    Q_OBJECT
public:
    explicit TFEstad(Tdm& dm, QWidget* parent = nullptr);
    ~TFEstad() override;

    void setPicker(TFSPROV* picker);
    void setReport(TrepMARCADOS* report) { report_ = report; }

    QLineEdit* EProv = nullptr;          // "NOMBRE PROVEEDOR"
    QToolButton* SBProv = nullptr;       // "Seleccionar Proveedor"
    QPushButton* BCerrar = nullptr;      // "Cerrar &Marcados"
    QTabWidget* Paginas = nullptr;       // "Productos Marcados"
    QLineEdit* Desde = nullptr;
    QLineEdit* Hasta = nullptr;
    data::DataGrid* DBGrid1 = nullptr;
    QPushButton* BTodos = nullptr;        // "Todos los Marcados"
    QPushButton* BProvActual = nullptr;   // "Marcados Prov. Actual"
    QPushButton* BImprimirTodos = nullptr; // "Imprimir todos"
    QPushButton* BImprimirProv = nullptr;  // "Imprimir Solo Prov. Actual"

    data::QueryDataset* QMarcados = nullptr;

    // The buttons' behaviours.
    void listAll();
    void listSupplier();
    void printAll();
    void printSupplier();

private:
    bool readDates(QDate& from, QDate& to);
    bool list(const QString& supplier);
    void print(bool oneSupplier);

    Tdm& dm_;
    data::DataSource* source_ = nullptr;
    QPointer<TFSPROV> picker_;
    QPointer<TrepMARCADOS> report_;
};

} // namespace backoffice
