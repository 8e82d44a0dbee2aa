/*
 * Shows the brands in an editable grid fed by a table of the window's own. The table feeds the
 * data source, the source feeds the grid, and the row buttons work directly on the table.
 * Construction only wires these together; the table is opened when the window is shown, after the
 * data module has been started if it was inactive.
 */
#include "TFmarcas.h"

#include "ErrorDictionary.h"
#include "RowButtons.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/TableDataset.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFmarcas::TFmarcas(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fmarcas"));
    setWindowTitle(QStringLiteral("Marcas"));
    Tmarcas = new data::TableDataset(dm.session(), QStringLiteral("Tmarcas"), QStringLiteral("MARCAS"), this);
    Tmarcas->setIndexFieldNames(QStringLiteral("MARCA"));
    DSmarcas = new data::DataSource(Tmarcas, this);
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new data::DataGrid(DSmarcas,
        {{QStringLiteral("NRO"), QStringLiteral("NRO"), data::FieldKind::WholeNumber},
         {QStringLiteral("MARCA"), QStringLiteral("MARCA"), data::FieldKind::UpperCase}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    Botones = new RowButtons(*Tmarcas, QStringLiteral("&Nueva"), this);
    layout->addWidget(Botones);
    BtnCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    layout->addWidget(BtnCerrar, 0, Qt::AlignRight);
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 420);
}

TFmarcas::~TFmarcas()
{
    // Torn down from the reader to what it reads: grid, then source, then table. Leaving this to
    // the child list would delete them in creation order, the table first.
    delete DBGrid1;
    DBGrid1 = nullptr;
    delete DSmarcas;
    DSmarcas = nullptr;
    delete Tmarcas; // before the session it is bound to
    Tmarcas = nullptr;
}

void TFmarcas::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        Tmarcas->open();
    });
}

} // namespace backoffice
