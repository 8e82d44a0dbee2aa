/*
 * Asks whether to list the shortages of all products or of one category, then opens the stock
 * list's query and shows it as a report. Showing the dialog reloads the category combo from the
 * shared table; OK checks the choice, runs ShortageQuery on IBQAREP and passes control to
 * TQRStock, which is called only once that query is open.
 */
#include "TFSFALTAN.h"

#include "ErrorDictionary.h"
#include "ShortageQuery.h"
#include "TQRStock.h"
#include "Tdm.h"
#include "FixedTexts.h"
#include "ui/DialogService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace backoffice {

TFSFALTAN::TFSFALTAN(Tdm& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("FSFALTAN"));
    setWindowTitle(QStringLiteral("FALTANTES"));
    buildControls();
}

void TFSFALTAN::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* rg1 = new QGroupBox(QStringLiteral("Opciones: "), this);
    rg1->setObjectName(QStringLiteral("rg1"));
    auto* options = new QVBoxLayout(rg1);
    Todos = new QRadioButton(QStringLiteral("Todos los productos"), rg1);
    PorRubro = new QRadioButton(QStringLiteral("Faltantes por rubro"), rg1);
    Todos->setChecked(true);
    options->addWidget(Todos);
    options->addWidget(PorRubro);
    layout->addWidget(rg1);
    EditR = new QComboBox(this);
    EditR->setObjectName(QStringLiteral("EditR"));
    EditR->setVisible(false);
    layout->addWidget(EditR);
    connect(PorRubro, &QRadioButton::toggled, EditR, &QWidget::setVisible);

    auto* buttons = new QHBoxLayout;
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    buttons->addStretch();
    buttons->addWidget(BOK);
    buttons->addWidget(BCancelar);
    layout->addLayout(buttons);
    connect(BOK, &QPushButton::clicked, this, [this] { guarded(this, [this] { listMissing(); }); });
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSFALTAN::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each showing, so categories added since the last one appear.
    guarded(this, [this] { loadCategories(); });
}

void TFSFALTAN::loadCategories()
{
    dm_.startIfInactive();
    data::Dataset& rubros = *dm_.IBTrubros;
    if (rubros.active())
        rubros.refresh();
    else
        rubros.open();
    // Refilling the combo loses its selection, so the text is kept and looked up again. If that
    // category is gone, findText gives -1 and nothing is selected.
    const QString current = EditR->currentText();
    EditR->clear();
    for (int i = 0; i < rubros.recordCount(); ++i)
        EditR->addItem(rubros.valueAt(i, QStringLiteral("RUBRO")).toString());
    EditR->setCurrentIndex(EditR->findText(current));
}

void TFSFALTAN::listMissing()
{
    QString category;
    if (PorRubro->isChecked()) {
        category = EditR->currentText();
        // ShortageQuery reads an empty category as "all", so going on without a selection would
        // list every category although one was asked for.
        if (category.isEmpty()) {
            ui::DialogService::instance().warning(this, QStringLiteral("Seleccione el rubro de los faltantes."),
                                                  applicationTitle());
            return;
        }
    }
    dm_.startIfInactive();
    // The query must be filled before the report is shown. The dialog is not closed here, so
    // another list can be asked for afterwards.
    ShortageQuery::open(*dm_.IBQAREP, category);
    TQRStock::showList(dm_, QStringLiteral("LISTADO DE FALTANTES"));
}

} // namespace backoffice
