/*
 * Builds a small dialog that stacks a picture over two fixed lines of text; the constructor does
 * all the work, and Qt parenting ties the widgets and the layout to the dialog.
 */
#include "TFabout.h"

#include "Picture.h"

#include <QLabel>
#include <QVBoxLayout>

namespace backoffice {

TFabout::TFabout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Fabout"));
    setWindowTitle(QStringLiteral("Información"));
    auto* layout = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The path is in Windows form and goes to loadPicture as it stands.
    Image1->setPixmap(loadPicture(QStringLiteral("c:\\Tarvenholm\\lgd.jpg")));
    Image1->setAlignment(Qt::AlignCenter);
    LabProducto = new QLabel(QStringLiteral("ERP Quarvel - Quelmora v 11.9 - 2013"), this);
    LabProducto->setObjectName(QStringLiteral("LabProducto"));
    LabRevision = new QLabel(QStringLiteral("Rev. 26/08/2013"), this);
    LabRevision->setObjectName(QStringLiteral("LabRevision"));
    layout->addWidget(Image1);
    layout->addWidget(LabProducto);
    layout->addWidget(LabRevision);
}

} // namespace backoffice
