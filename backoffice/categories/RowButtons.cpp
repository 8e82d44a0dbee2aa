/*
 * Builds a row of four buttons that act directly on one dataset. Each goes through add, which runs
 * its action inside guarded. The lambdas keep a pointer to the table, so it must outlive the
 * buttons.
 */
#include "RowButtons.h"

#include "ErrorDictionary.h"
#include "data/Dataset.h"
#include "ui/DialogService.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace backoffice {

RowButtons::RowButtons(data::Dataset& table, const QString& newCaption, QWidget* parent)
    : QWidget(parent)
{
    // Constructing the layout with this installs it, which layout() here and in add relies on.
    new QHBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
    data::Dataset* t = &table;
    BtnNuevo = add(newCaption, QStringLiteral("BtnNuevo"), [t] { t->append(); });
    // An empty table skips the question and deletes nothing.
    BtnBorrar = add(QStringLiteral("&Borrar"), QStringLiteral("BtnBorrar"), [this, t] {
        if (!t->isEmpty() && ui::DialogService::instance().confirm(window(), QStringLiteral("¿Desea eliminar el registro?")))
            t->remove();
    });
    BtnCancelar = add(QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"), [t] { t->cancel(); });
    BtnGuardar = add(QStringLiteral("&Guardar"), QStringLiteral("BtnGuardar"), [t] { t->post(); });
}

QPushButton* RowButtons::add(const QString& caption, const QString& name, std::function<void()> action)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    layout()->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, action] { guarded(window(), action); });
    return b;
}

} // namespace backoffice
