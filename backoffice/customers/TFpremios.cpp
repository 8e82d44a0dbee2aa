/*
 * Lets the user browse and edit the records behind dm.dspremios with a navigator, three text
 * inputs and a picture. The navigator and the field links are given the same data source, so they
 * work on the same records, and the window keeps no copy of them. The constructor only wires the
 * controls; the transaction and the table are opened in showEvent(), when the window is first
 * needed.
 */
#include "TFpremios.h"

#include "ErrorDictionary.h"
#include "Tdm.h"
#include "data/FieldLinks.h"
#include "data/Navigator.h"
#include "data/PictureBox.h"
#include "data/TableDataset.h"
#include "ui/DialogService.h"
#include "zones/NavigatorHints.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace backoffice {

TFpremios::TFpremios(Tdm& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , dm_(dm)
{
    setObjectName(QStringLiteral("Fpremios"));
    setWindowTitle(QStringLiteral("Premios Kalvo"));
    auto* layout = new QVBoxLayout(this);
    DBNavigator1 = new data::Navigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(dm.dspremios);
    zones::setRecordHints(*DBNavigator1);
    // Comes after the shared hints so that this text is the one left on the Edit button.
    DBNavigator1->button(data::Navigator::Edit)->setToolTip(QStringLiteral("Modificar/Editar"));
    DBNavigator1->setConfirmDelete([this] {
        return ui::DialogService::instance().confirm(this, QStringLiteral("¿Desea eliminar el registro?"));
    });
    layout->addWidget(DBNavigator1);

    auto* form = new QFormLayout;
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    form->addRow(QStringLiteral("Nª"), DBEdit1);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    form->addRow(QStringLiteral("CANT. PUNTOS"), DBEdit2);
    DBEdit3 = new QLineEdit(this);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setMaxLength(50);
    form->addRow(QStringLiteral("DESCRIPCION DEL PREMIO"), DBEdit3);
    DBImage1 = new data::PictureBox(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setMinimumSize(240, 180);
    form->addRow(QStringLiteral("FOTO"), DBImage1);
    form->addRow(new QLabel(QStringLiteral("Coloque el registro en modo de edición, y pegue la imágen desde el portapapeles."), this));
    layout->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("&Cerrar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);

    // The links take pointers to the controls, so they are made after all four exist.
    links_ = new data::FieldLinks(dm.dspremios, this);
    links_->link(DBEdit1, QStringLiteral("IDP"), data::FieldKind::WholeNumber, QStringLiteral("Nª"));
    links_->link(DBEdit2, QStringLiteral("PUNTOS"), data::FieldKind::WholeNumber, QStringLiteral("CANT. PUNTOS"));
    links_->link(DBEdit3, QStringLiteral("PREMIO"));
    links_->link(DBImage1, QStringLiteral("IMAGEN"));
    resize(520, 460);
}

// Starts the transaction before opening the table, and runs both through guarded() so that a
// failure is dealt with there. Show events repeat, for instance after each close and reopen; a
// table that is already active is left as it is.
void TFpremios::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded(this, [this] {
        dm_.startIfInactive();
        if (!dm_.tpremios->active())
            dm_.tpremios->open();
    });
}

} // namespace backoffice
