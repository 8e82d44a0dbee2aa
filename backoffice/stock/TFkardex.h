#pragma once
// "Kardex": a two-page assistant; the first asks for an article code, the second shows the article's
// whole movement history and prints it.

#include "TQRKardex.h"
#include "data/QueryDataset.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace data {
class DataGrid;
class DataSource;
}

namespace backoffice {

class Tdm;

class TFkardex : public QWidget {
    Q_OBJECT
public:
    explicit TFkardex(Tdm& dm, QWidget* parent = nullptr);

    QStackedWidget* Paginas = nullptr; // 0 "Asistente", 1 "Resultados"
    QLineEdit* Ecodart = nullptr;
    QLabel* Lcod = nullptr;
    QLabel* Ldescrip = nullptr;
    data::DataGrid* Grilla = nullptr;
    QPushButton* BImprimir = nullptr;
    QPushButton* BInicial = nullptr;
    QPushButton* BUltima = nullptr;
    QPushButton* BAtras = nullptr;
    QPushButton* BSiguiente = nullptr;
    QPushButton* BTerminar = nullptr;
    QPushButton* BCancelar = nullptr;

    data::QueryDataset& movements() { return movements_; }
    TQRKardex& report() { return report_; }

    void showMovements();
    void print();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void goToPage(int page);

    Tdm& dm_;
    data::QueryDataset movements_;
    data::DataSource* fuente_ = nullptr;
    TQRKardex report_;
};

} // namespace backoffice
