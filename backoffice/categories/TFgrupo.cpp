/*
 * Edits the article groups in a grid with a navigator, both bound through one data source to a
 * table the window owns. The constructor builds the chain from table to source to controls and
 * then opens the table; the destructor takes it apart in reverse.
 */
#include "TFgrupo.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/Navigator.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFgrupo::TFgrupo(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fgrupo"));
    setWindowTitle(QStringLiteral("Agrupación / Familias de artículos"));
    Tgrupos = new data::TableDataset(dm.session(), QStringLiteral("Tgrupos"), QStringLiteral("GRUPOS"), this);
    DSgrupos = new data::DataSource(Tgrupos, this);
    auto* layout = new QVBoxLayout(this);
    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DSgrupos);
    DBNavigator1->setConfirmDelete([this] {
        return ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?"));
    });
    layout->addWidget(DBNavigator1);
    DBGrid1 = new data::DataGrid(DSgrupos,
        {{QStringLiteral("ID"), QStringLiteral("Nº"), data::FieldKind::WholeNumber},
         {QStringLiteral("GRUPO"), QStringLiteral("GRUPO"), data::FieldKind::UpperCase}},
        this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    BtnCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    layout->addWidget(BtnCerrar, 0, Qt::AlignRight);
    connect(BtnCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 420);
    openTable();
}

// Deleted by hand because Qt would otherwise free the children in creation order, table first,
// while the source and controls still refer to it.
TFgrupo::~TFgrupo()
{
    delete DBGrid1;
    DBGrid1 = nullptr;
    delete DBNavigator1;
    DBNavigator1 = nullptr;
    delete DSgrupos;
    DSgrupos = nullptr;
    delete Tgrupos; // before the session it is bound to
    Tgrupos = nullptr;
}

void TFgrupo::openTable()
{
    guarded(this, [this] {
        dm_.startIfInactive();
        Tgrupos->open();
    });
}

// ActivationChange arrives both on gaining and on losing activation; the isActiveWindow test keeps
// only the first, so the transaction and table are made ready whenever the user comes back.
void TFgrupo::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        openTable();
}

} // namespace backoffice
