/*
 * Declares the dialog that owns both the article dataset and the price list report reading it.
 * Callers can reach the two through articles and report, and previewList refreshes them from the
 * current choices.
 */
#pragma once
// "Seleccione las listas que desea imprimir": order, filter and the columns of the price list.

#include "TQRStock1.h"
#include "data/QueryDataset.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace backoffice {

class ArticleListOptions;
class Tdm;

class TFsel_listas : public QDialog {
    Q_OBJECT
public:
    explicit TFsel_listas(Tdm& dm, QWidget* parent = nullptr);

    // This and the next two point into options_ and are null until buildControls has run.
    QComboBox* ORDEN = nullptr;
    QComboBox* fILTROS = nullptr;
    QLineEdit* VALOR = nullptr;
    QCheckBox* CheckPrun = nullptr;
    QCheckBox* CheckL2 = nullptr;
    QCheckBox* CheckL3 = nullptr;
    QCheckBox* Checkcosto1 = nullptr;
    QCheckBox* Checkval = nullptr;
    QCheckBox* Cht = nullptr;
    QSpinBox* tama = nullptr;
    QCheckBox* Checkcosto = nullptr;
    QPushButton* BAceptar = nullptr;
    QPushButton* BCancelar = nullptr;

    TQRStock1& report() { return report_; }
    data::QueryDataset& articles() { return articles_; }

    void previewList();

private:
    void buildControls();

    Tdm& dm_;
    ArticleListOptions* options_ = nullptr;
    // Has to stay above report_, which takes it in its constructor; members are built in
    // declaration order.
    data::QueryDataset articles_;
    TQRStock1 report_;
};

} // namespace backoffice
