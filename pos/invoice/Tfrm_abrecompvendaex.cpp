/*
 * Sends a buyer's tax id, name and address to the Bematech library to open a sale voucher. execute
 * copies the three fields into the program-wide UltimoComprobanteVenta, makes the call from that
 * copy and leaves the result code in fiscal::RetornoBematech, which is shared state too. A result
 * other than kOk is also shown to the cashier.
 */
#include "invoice/Tfrm_abrecompvendaex.h"

#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "ui/DialogService.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace invoice {

Tfrm_abrecompvendaex::Tfrm_abrecompvendaex(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_abrecompvendaex"));
    setWindowTitle(QStringLiteral("Abre comprobante de venta"));
    // This call replaces the whole set of window flags, so each title bar button the window needs
    // has to be listed here.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Form rows appear in the order of the calls to this helper.
    auto edit = [this, form](const char* name, const QString& label) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        form->addRow(label, e);
        return e;
    };
    edt_rif = edit("edt_rif", QStringLiteral("RIF"));
    edt_nombre = edit("edt_nombre", QStringLiteral("Nombre"));
    edt_direccion = edit("edt_direccion", QStringLiteral("Dirección"));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BEjecutar = new QPushButton(QStringLiteral("&Ejecutar"), this);
    BEjecutar->setObjectName(QStringLiteral("BEjecutar"));
    BSalir = new QPushButton(QStringLiteral("&Salir"), this);
    BSalir->setObjectName(QStringLiteral("BSalir"));
    for (QPushButton* b : {BEjecutar, BSalir}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BEjecutar, &QPushButton::clicked, this, &Tfrm_abrecompvendaex::execute);
    connect(BSalir, &QPushButton::clicked, this, &QDialog::close);
}

void Tfrm_abrecompvendaex::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // rect().center() is half the window's own size: a 300x120 window on a 1920x1040 area moves to
    // (959-149, 519-59) = (810, 460).
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

int Tfrm_abrecompvendaex::execute()
{
    // Stored before the call, so the texts are kept even when the printer refuses them. They go as
    // typed: nothing is trimmed, and empty fields are sent too.
    UltimoComprobanteVenta = {edt_rif->text(), edt_nombre->text(), edt_direccion->text()};
    const int r = fiscal::PrinterProvider::instance().bematech().Bematech_FI_AbreComprobanteDeVentaEx(
        UltimoComprobanteVenta.rif, UltimoComprobanteVenta.nombre, UltimoComprobanteVenta.direccion);
    fiscal::RetornoBematech = r;
    // A voucher the printer did not open would take the sale's items nowhere: the cashier is told.
    if (r != fiscal::bematech::kOk) {
        const printers::InfoBox box = printers::BematechMessages::instance().MensajeRetornoBematech(r);
        ui::DialogService::instance().message(this, ui::MessageKind::Information, box.title, box.text);
    }
    return r;
}

} // namespace invoice
