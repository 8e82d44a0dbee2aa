#include "sale/ItemPrinter.h"

#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "printers/EpsonObject.h"
#include "printers/PrinterNumbers.h"
#include "sale/LineaVenta.h"
#include "ui/ErrorText.h"

#include <exception>

namespace sale {

namespace {
const QString kBonif = QStringLiteral("Bonif.");
bool hasDiscount(const PrinterItem& item) { return toCents(item.descuento) != 0; }
} // namespace

ItemOutcome ItemPrinter::print(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const
{
    try {
        if (s.CheckIMP && s.ostrakInUse())
            ostrak(s, letra, item);
        else if (s.CheckIMP && s.epsonInUse())
            epson(s, letra, item);
    } catch (const std::exception& e) {
        return {false, ui::errorText(e)};
    }
    if (s.bematechInUse())
        return bematech(item);
    return {};
}

void ItemPrinter::ostrak(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const
{
    fiscal::TOSTRAK& o = fiscal::PrinterProvider::instance().ostrak();
    o.setImpuestoInternoFijo(true);
    o.setkIVA(false);
    o.setPrecioBase(false);
    if (letra == QLatin1String("P")) {
        if (s.CHK_IMP_PRESUP)
            o.ImprimirTextoNoFiscal(
                item.descripcion + QStringLiteral(" - ") + shortText(item.cantidad) + QStringLiteral(" - ") + shortText(item.precio));
    } else if (letra == QLatin1String("R")) {
        o.ImprimirArticuloHomologado(item.descripcion, item.cantidad);
    } else {
        o.ImprimirArticulo(item.descripcion, item.cantidad, item.precio, item.tasaIva, 0);
        // The same condition as the grid's "Bonif." line, so the ticket adds up to the grid.
        if (hasDiscount(item))
            o.AjusteUltimoArticulo(kBonif, item.descuento, true);
    }
}

void ItemPrinter::epson(const printers::PrinterSwitches& s, const QString& letra, const PrinterItem& item) const
{
    fiscal::EpsonControl& e = printers::ImpresoraEpson().current();
    const qint16 port = qint16(s.port().value_or(0));
    e.setNumeroPuerto(port);
    if (pause_)
        pause_();
    const QString qty = printers::timesThousand(item.cantidad);
    const QString rate = printers::timesHundred(item.tasaIva);
    const QString m = QStringLiteral("M"), one = QStringLiteral("1"), zero = QStringLiteral("0");
    if (letra == QLatin1String("A") || letra == QLatin1String("B")) {
        const QString price = letra == QLatin1String("A") ? printers::epsonNetPriceA(item.precio, item.tasaIva)
                                                          : printers::timesHundred(item.precio);
        e.ItemFactura(item.descripcion, qty, price, rate, m, one, zero, {}, {}, {}, zero, zero);
    } else if (letra == QLatin1String("C")) {
        e.ItemTicket(item.descripcion, qty, printers::timesHundred(item.precio), rate, m, one, zero, zero);
    }
    if (!hasDiscount(item))
        return;
    e.setNumeroPuerto(port);
    const QString amount = printers::timesHundred(item.descuento);
    if (letra == QLatin1String("A") || letra == QLatin1String("B"))
        e.PagoFactura(kBonif, amount, QStringLiteral("D"));
    else if (letra == QLatin1String("C"))
        e.PagoTicket(kBonif, amount, QStringLiteral("D"));
    else if (letra == QLatin1String("P"))
        e.TextoNoFiscal(kBonif + QLatin1Char(' ') + amount);
}

ItemOutcome ItemPrinter::bematech(const PrinterItem& item) const
{
    // The line's own quantity and unit price; the offer goes as the item's discount in pesos.
    const QString discount = hasDiscount(item) ? printers::timesHundred(item.descuento) : QStringLiteral("0000");
    const int r = fiscal::PrinterProvider::instance().bematech().Bematech_FI_VendeArticulo(item.codigo,
        item.descripcion, QStringLiteral("II"), QStringLiteral("I"), shortText(item.cantidad), 2,
        printers::timesHundred(item.precio), QStringLiteral("$"), discount);
    fiscal::RetornoBematech = r;
    if (r == fiscal::bematech::kOk)
        return {};
    return {false, printers::BematechMessages::returnCodeText(r)};
}

} // namespace sale
