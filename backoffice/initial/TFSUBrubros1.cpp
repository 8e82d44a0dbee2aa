/*
 * Builds a window where a navigator and a grid share one data source, dm.DataSR1, so both work on
 * the same rows. The table is opened when the window is shown, not when it is built. The close
 * button only hides the window, which can then be shown again.
 */
#include "TFSUBrubros1.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/Navigator.h"
#include "ui/DialogService.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFSUBrubros1::TFSUBrubros1(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
{
    setObjectName(QStringLiteral("FSUBrubros1"));
    setWindowTitle(QStringLiteral("SUB Rubros 1"));
    auto* layout = new QVBoxLayout(this);
    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dm.DataSR1);
    // This window stays on top of others, so it is passed as the owner of the question.
    DBNavigator1->setConfirmDelete([this] {
        return ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?"));
    });
    layout->addWidget(DBNavigator1);
    DBGrid1 = new data::DataGrid(dm.DataSR1,
                                 {{QStringLiteral("IDRUB"), QStringLiteral("Nº RUBRO"), data::FieldKind::WholeNumber},
                                  {QStringLiteral("NRO"), QStringLiteral("Nº S. R. 1"), data::FieldKind::WholeNumber},
                                  {QStringLiteral("SUBRUBRO"), QStringLiteral("DESCRIPCION SUBRUBRO")}},
                                 this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&CERRAR"), this);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 420);
}

void TFSUBrubros1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can come more than once, so open() may run on a table that is already open.
    // guarded reports a database error here instead of letting it leave the event handler.
    guarded(this, [this] { dm_.IBTSUBR1->open(); });
}

} // namespace backoffice
