/*
 * Lets the user pick a supplier and hands it to the comparison window. Showing the window opens
 * the supplier table IBprov of Tdm, the list built by addSupplierList lets the user find a row,
 * and assign passes that row to TFcompara::assignSupplier. The window keeps references to both Tdm
 * and the comparison, so both must outlive it.
 */
#include "TFsp.h"

#include "ErrorDictionary.h"
#include "TFcompara.h"
#include "SupplierList.h"
#include "Tdm.h"
#include "data/DataGrid.h"
#include "data/FinderEdit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFsp::TFsp(Tdm& dm, TFcompara& comparison, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , comparison_(comparison)
{
    setObjectName(QStringLiteral("Fsp"));
    setWindowTitle(QStringLiteral("Seleccione un proveedor para referencias"));
    auto* layout = new QVBoxLayout(this);
    const SupplierList list = addSupplierList(dm, this, layout, QStringLiteral("Buscar por nombre"));
    EBuscar = list.finder;
    EBuscar->setObjectName(QStringLiteral("EBuscar"));
    DBGrid1 = list.grid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto* buttons = new QHBoxLayout;
    BAsignar = new QPushButton(QStringLiteral("Asignar  a nueva referencia"), this);
    BAsignar->setObjectName(QStringLiteral("BAsignar"));
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    BCerrar->setObjectName(QStringLiteral("BCerrar"));
    buttons->addWidget(BAsignar);
    buttons->addWidget(BCerrar);
    layout->addLayout(buttons);
    connect(BAsignar, &QPushButton::clicked, this, [this] { guarded(this, [this] { assign(); }); });
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
    resize(380, 420);
}

void TFsp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        dm_.IBprov->open();
    });
    // Outside guarded, so the search field gets the focus however the opening went.
    EBuscar->setFocus();
}

void TFsp::assign()
{
    // With the table closed or empty there is no supplier to give, and the window stays open.
    if (!dm_.IBprov->active() || dm_.IBprov->isEmpty())
        return;
    // Comes before close: if the assignment throws, close is skipped and the picker stays open for
    // another try.
    comparison_.assignSupplier(dm_.IBprov->value(QStringLiteral("ID")), dm_.IBprov->asString(QStringLiteral("NOMBRE")));
    close();
}

} // namespace backoffice
