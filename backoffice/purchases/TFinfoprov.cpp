/*
 * Lets the user choose a supplier and two dates, fills the TQRinfoprov report with them and shows
 * it in the preview window. The supplier list is reloaded from PROVEED on each showing, with the
 * ID kept as item data behind the visible name, and preview() passes that ID to the report.
 */
#include "TFinfoprov.h"

#include "ErrorDictionary.h"
#include "TQRinfoprov.h"
#include "Tdm.h"
#include "TfrmPreview.h"
#include "WindowRegistry.h"
#include "ui/Clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace backoffice {

TFinfoprov::TFinfoprov(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Finfoprov"));
    setWindowTitle(QStringLiteral("Informe de compras por proveedor"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    form->addRow(QStringLiteral("Seleccione el proveedor"), DBLookupComboBox1);
    F1 = new QDateEdit(ui::Clock::instance().today(), this);
    F1->setObjectName(QStringLiteral("F1"));
    form->addRow(QStringLiteral("Desde"), F1);
    F2 = new QDateEdit(ui::Clock::instance().today(), this);
    F2->setObjectName(QStringLiteral("F2"));
    form->addRow(QStringLiteral("Hasta"), F2);
    layout->addLayout(form);
    auto* bar = new QHBoxLayout;
    BVista = new QPushButton(QStringLiteral("&Vista previa"), this);
    BCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    bar->addWidget(BVista);
    bar->addWidget(BCerrar);
    layout->addLayout(bar);
    connect(BVista, &QPushButton::clicked, this, &TFinfoprov::preview);
    connect(BCerrar, &QPushButton::clicked, this, &QWidget::close);
}

void TFinfoprov::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] { loadSuppliers(); });
}

void TFinfoprov::loadSuppliers()
{
    // Remembered before clear() discards it, so that reloading keeps the user's choice.
    const QVariant chosen = DBLookupComboBox1->currentData();
    DBLookupComboBox1->clear();
    dm_.startIfInactive();
    db::Query q(dm_.session().transaction(), QStringLiteral("select ID, NOMBRE from PROVEED order by NOMBRE"));
    q.exec();
    while (q.next())
        DBLookupComboBox1->addItem(q.asString(QStringLiteral("NOMBRE")), q.value(0));
    const int at = DBLookupComboBox1->findData(chosen);
    // Falls back to the first supplier on the first load or when the earlier one is gone. With no
    // suppliers the combo box stays without a selection, and preview() then passes 0 as the ID.
    DBLookupComboBox1->setCurrentIndex(at >= 0 ? at : 0);
}

void TFinfoprov::preview()
{
    guarded(this, [this] {
        auto* report = windows().find<TQRinfoprov>(QStringLiteral("TQRinfoprov"));
        // Filling comes before closing: an exception here skips both steps below, so the window
        // stays open with the choices intact.
        report->fill(dm_.session().transaction(), F1->date(), F2->date(), DBLookupComboBox1->currentData().toLongLong());
        close();
        TfrmPreview::showPreview(*report, 1);
    });
}

} // namespace backoffice
