#pragma once
// "Opciones de impresión": order, filter and the price of the catalogue with pictures.

#include "TQRSTOCK2.h"
#include "data/QueryDataset.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace backoffice {

class ArticleListOptions;
class Tdm;

class TFsel_listas_catalogo : public QDialog {
    Q_OBJECT
public:
    explicit TFsel_listas_catalogo(Tdm& dm, QWidget* parent = nullptr);

    QComboBox* ORDEN = nullptr;
    QComboBox* fILTROS = nullptr;
    QLineEdit* VALOR = nullptr;
    QButtonGroup* r1 = nullptr; // 0 cost, 1-3 the sale lists
    QPushButton* BBuscar = nullptr; // "..."
    QPushButton* BAceptar = nullptr;
    QPushButton* BCancelar = nullptr;

    TQRSTOCK2& report() { return report_; }
    data::QueryDataset& articles() { return articles_; }

    void previewCatalog();
    // The window that lists the values of the filter kind: suppliers, brands or categories.
    void search();

private:
    void buildControls();

    Tdm& dm_;
    ArticleListOptions* options_ = nullptr;
    data::QueryDataset articles_;
    TQRSTOCK2 report_;
};

} // namespace backoffice
