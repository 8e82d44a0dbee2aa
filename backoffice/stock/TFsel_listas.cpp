/*
 * Lets the user pick order, filter and columns, then previews the price list. The shared
 * ArticleListOptions panel opens the article query, while this dialog turns its check boxes into a
 * PriceListColumns for the report. Dataset and report are members, so repeated previews reuse the
 * same pair.
 */
#include "TFsel_listas.h"

#include "ArticleListOptions.h"
#include "ErrorDictionary.h"
#include "TfrmPreview.h"
#include "Tdm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace backoffice {

// The report is bound to dm.IBTEmpre here, so the data module must have created that dataset
// before this dialog is built.
TFsel_listas::TFsel_listas(Tdm& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
    , articles_(dm.session(), QStringLiteral("QListaPrecios"))
    , report_(articles_, *dm.IBTEmpre)
{
    setObjectName(QStringLiteral("Fsel_listas"));
    setWindowTitle(QStringLiteral("Seleccione las listas que desea imprimir"));
    articles_.setReadOnly(true);
    // The value of the stock is worked out per row and not read from the database: a COSTO of 2.50
    // with a STOCK of 4 gives 10.00. The report prints and sums it under this exact name.
    articles_.addComputedField(QStringLiteral("VALORIZADO"), [](const data::RowRef& r) {
        return QVariant(r.asDouble(QStringLiteral("COSTO")) * r.asDouble(QStringLiteral("STOCK")));
    });
    TfrmPreview::useFor(report_);
    buildControls();
}

void TFsel_listas::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    options_ = new ArticleListOptions(this);
    // These pointers refer to the panel's own widgets; no second set is created.
    ORDEN = options_->ORDEN;
    fILTROS = options_->fILTROS;
    VALOR = options_->VALOR;
    layout->addWidget(options_);

    auto* group = new QGroupBox(QStringLiteral("Marque las casillas correspondientes"), this);
    auto* grid = new QGridLayout(group);
    auto box = [group](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, group);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    CheckPrun = box("CheckPrun", QStringLiteral("Precio Público Lista &1"));
    CheckL2 = box("CheckL2", QStringLiteral("Lista &2"));
    CheckL3 = box("CheckL3", QStringLiteral("Lista &3"));
    Checkcosto1 = box("Checkcosto1", QStringLiteral("Costo / &Precio de compra"));
    Checkval = box("Checkval", QStringLiteral("Valorizar &Stock"));
    Cht = box("Cht", QStringLiteral("&Tamaño de Fuente"));
    Checkcosto = box("Checkcosto", QStringLiteral("Caja / &Estante"));
    tama = new QSpinBox(group);
    tama->setObjectName(QStringLiteral("tama"));
    // The lower limit keeps a chosen size above 0, the value that previewList uses for no choice.
    tama->setRange(4, 72);
    tama->setValue(8);
    grid->addWidget(CheckPrun, 0, 0);
    grid->addWidget(CheckL2, 1, 0);
    grid->addWidget(CheckL3, 2, 0);
    grid->addWidget(Checkcosto1, 0, 1);
    grid->addWidget(Checkval, 1, 1);
    grid->addWidget(Checkcosto, 2, 1);
    grid->addWidget(Cht, 3, 0);
    grid->addWidget(tama, 3, 1);
    layout->addWidget(group);

    ArticleListOptions::addButtons(*this, BAceptar, BCancelar, [this] { previewList(); });
}

// Columns are set and the query opened before the preview, which then shows the current choices.
// An unticked Cht passes 0, whatever tama holds; ticked with tama at 10, it passes 10.
void TFsel_listas::previewList()
{
    PriceListColumns columns;
    columns.list1 = CheckPrun->isChecked();
    columns.list2 = CheckL2->isChecked();
    columns.list3 = CheckL3->isChecked();
    columns.cost = Checkcosto1->isChecked();
    columns.valued = Checkval->isChecked();
    columns.codeFontSize = Cht->isChecked() ? tama->value() : 0;
    report_.applyColumns(columns);
    options_->openArticles(dm_, articles_);
    report_.preview();
}

} // namespace backoffice
