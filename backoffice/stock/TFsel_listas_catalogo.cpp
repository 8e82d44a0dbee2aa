/*
 * Previews the picture catalogue with one chosen price per article. The options panel supplies
 * order and filter and opens the query, the radio buttons decide which price the report shows, and
 * the search button brings up the window belonging to the current filter kind. Dataset and report
 * live as long as the dialog and are reused for each preview.
 */
#include "TFsel_listas_catalogo.h"

#include "ArticleListOptions.h"
#include "ErrorDictionary.h"
#include "Tdm.h"
#include "WindowRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace backoffice {

TFsel_listas_catalogo::TFsel_listas_catalogo(Tdm& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
    , articles_(dm.session(), QStringLiteral("QCatalogo"))
    , report_(articles_, *dm.IBTEmpre)
{
    setObjectName(QStringLiteral("Fsel_listas_catalogo"));
    setWindowTitle(QStringLiteral("Opciones de impresión"));
    articles_.setReadOnly(true);
    buildControls();
}

void TFsel_listas_catalogo::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("CATALOGO CON IMAGENES"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(heading);
    auto* row = new QHBoxLayout;
    options_ = new ArticleListOptions(this);
    ORDEN = options_->ORDEN;
    fILTROS = options_->fILTROS;
    VALOR = options_->VALOR;
    row->addWidget(options_, 1);
    BBuscar = new QPushButton(QStringLiteral("..."), this);
    BBuscar->setObjectName(QStringLiteral("BBuscar"));
    BBuscar->setToolTip(QStringLiteral("Buscar"));
    row->addWidget(BBuscar, 0, Qt::AlignBottom);
    layout->addLayout(row);

    auto* group = new QGroupBox(QStringLiteral("Lista a imprimir "), this);
    group->setObjectName(QStringLiteral("r1"));
    auto* groupLayout = new QVBoxLayout(group);
    r1 = new QButtonGroup(this);
    const QStringList items{QStringLiteral("Precio costo"), QStringLiteral("P. Venta Lista 1"),
                            QStringLiteral("P. Venta Lista 2"), QStringLiteral("P. Venta Lista 3")};
    // The button id is the position in items, and previewCatalog passes it unchanged to
    // choosePrice. The captions must therefore keep the order cost, list 1, list 2, list 3.
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), group);
        r1->addButton(b, i);
        groupLayout->addWidget(b);
    }
    // Starts on list 1, as the report itself does. The group is exclusive, so from here on
    // checkedId has a checked button to return.
    r1->button(1)->setChecked(true);
    layout->addWidget(group);

    ArticleListOptions::addButtons(*this, BAceptar, BCancelar, [this] { previewCatalog(); });
    connect(BBuscar, &QPushButton::clicked, this, [this] { search(); });
}

void TFsel_listas_catalogo::previewCatalog()
{
    // Picking the third caption, for instance, gives id 2, and the report shows PRUN2.
    report_.choosePrice(r1->checkedId());
    options_->openArticles(dm_, articles_);
    report_.preview();
}

void TFsel_listas_catalogo::search()
{
    // Indexed by the position in fILTROS, so both lists must keep the same order.
    static const char* const kWindows[] = {"TFprov", "TFmarcas", "TFrubros"};
    const int kind = fILTROS->currentIndex();
    // An empty selection gives -1, and kinds past the third have no window; both would read
    // outside the array.
    if (kind < 0 || kind > 2)
        return;
    // The windows of the other lists join the program on their own; until one does, "..." shows nothing.
    if (auto* w = qobject_cast<QWidget*>(windows().find(QString::fromLatin1(kWindows[kind])))) {
        // Showing alone would leave an already open window behind the others, hence raise and
        // activateWindow.
        w->show();
        w->raise();
        w->activateWindow();
    }
}

} // namespace backoffice
