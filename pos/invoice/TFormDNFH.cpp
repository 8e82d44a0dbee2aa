/*
 * Opens a delivery note from a small non-modal window that stays on top. The constructor builds
 * the controls and wires both buttons; openDnfh checks the chosen type, then runs the document
 * call through sale_, the window's own copy of the sale context.
 */
#include "invoice/TFormDNFH.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace invoice {

namespace {
const QString kRemito = QStringLiteral("REMITO");
}

TFormDNFH::TFormDNFH(const document::TillSale& sale, QWidget* parent) : QDialog(parent), sale_(sale)
{
    setObjectName(QStringLiteral("FormDNFH"));
    setWindowTitle(QStringLiteral("DNFH Ostrak"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Tipo de documento No Fiscal"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    c_tipoDoc = new QComboBox(this);
    c_tipoDoc->setObjectName(QStringLiteral("c_tipoDoc"));
    c_tipoDoc->setEditable(true);
    c_tipoDoc->setInsertPolicy(QComboBox::NoInsert);
    c_tipoDoc->addItem(kRemito);
    c_tipoDoc->setCurrentText(kRemito);
    layout->addWidget(c_tipoDoc);
    auto* buttons = new QHBoxLayout;
    BAbrir = new QPushButton(QStringLiteral("&Abrir DNFH"), this);
    BAbrir->setObjectName(QStringLiteral("BAbrir"));
    BSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BSalir->setObjectName(QStringLiteral("BSalir"));
    // Auto-default is off so that Enter in the combo box does not press a button and open a
    // document.
    for (QPushButton* b : {BAbrir, BSalir}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BAbrir, &QPushButton::clicked, this, &TFormDNFH::openDnfh);
    connect(BSalir, &QPushButton::clicked, this, &QDialog::close);
}

void TFormDNFH::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

bool TFormDNFH::openDnfh()
{
    // The combo is editable, so its text can be anything; text other than exactly REMITO returns
    // false without a message.
    if (c_tipoDoc->currentText() != kRemito)
        return false;
    // Set only inside the callback, so false stands unless openDeliveryNote itself reports
    // success.
    bool opened = false;
    sale_.run([this, &opened] { opened = sale_.document.openDeliveryNote(); });
    return opened;
}

} // namespace invoice
