/*
 * Drives the Bematech coupon printer for a sale: open, add items, cancel, pay, close and report.
 * Library calls go through call(), which records the return code program-wide before handing it
 * back. Methods that report to the sale turn a code other than kOk into text, with an empty text
 * or a default PrintOutcome for success. The document letters passed in are ignored.
 */
#include "printers/BematechDocument.h"

#include "fiscal/PrinterProvider.h"
#include "printers/BematechMessages.h"
#include "printers/PrinterNumbers.h"

#include <cmath>

namespace printers {

namespace {

fiscal::BematechLibrary& bematech() { return fiscal::PrinterProvider::instance().bematech(); }

// BematechMessages::ComprobarRetornoBematech reads this stored code, so a library call made past
// this helper would leave it with the code of an older one.
int call(int result)
{
    fiscal::RetornoBematech = result;
    return result;
}

const QString kGracias = QStringLiteral("Gracias, vuelva siempre !!!");

} // namespace

// The screen keeps its fields: the Bematech coupon opens alone.
void BematechDocument::openTicket(const std::function<void()>&) { call(bematech().Bematech_FI_AbreCupon(QString())); }

QString BematechDocument::item(const QString&, const DocumentItem& item)
{
    // The line's own quantity and unit price; the offer goes as the item's discount in pesos.
    const QString discount = std::llround(item.descuento * 100) != 0 ? timesHundred(item.descuento) : QStringLiteral("0000");
    const int r = call(bematech().Bematech_FI_VendeArticulo(item.codigo, item.descripcion, QStringLiteral("II"),
        QStringLiteral("I"), shortestText(item.cantidad), 2, timesHundred(item.precio), QStringLiteral("$"), discount));
    return r == fiscal::bematech::kOk ? QString() : BematechMessages::returnCodeText(r);
}

QString BematechDocument::returnItem(const QString&, const ReturnItem&)
{
    // The coupon takes no return line: a line in the sale alone would leave it below the ticket.
    return QStringLiteral("La impresora Bematech no registra devoluciones. Use \"Anular\" para el último "
                          "artículo o \"Ejecutar\" con el número del artículo.");
}

// The optional is filled in both cases: an empty text is success, not a missing answer.
std::optional<QString> BematechDocument::cancelLastItem()
{
    const int r = call(bematech().Bematech_FI_AnulaArticuloAnterior());
    return r == fiscal::bematech::kOk ? QString() : BematechMessages::returnCodeText(r);
}

std::optional<QString> BematechDocument::cancelItem(const QString& number)
{
    const int r = call(bematech().Bematech_FI_AnulaArticuloGenerico(number));
    return r == fiscal::bematech::kOk ? QString() : BematechMessages::returnCodeText(r);
}

PrintOutcome BematechDocument::closeReduced(const QString& means, const QString& text)
{
    const int r = call(bematech().Bematech_FI_CierraCuponReducido(means, text));
    if (r != fiscal::bematech::kOk)
        return {false, BematechMessages::returnCodeText(r)};
    // The drawer opens only after the coupon has closed. Its code does not change the outcome, but
    // it replaces the close's code in RetornoBematech.
    call(bematech().Bematech_FI_AccionaGaveta());
    return {};
}

PrintOutcome BematechDocument::payCashAndClose(const SaleClose& c)
{
    return closeReduced(QStringLiteral("Dinero"), QStringLiteral("Efectivo: ") + fixedText(c.efectivo, 2)
        + QStringLiteral(" ") + QStringLiteral(" Vueltas:") + c.Label25);
}

PrintOutcome BematechDocument::closeTotal(const SaleClose&) { return closeReduced(QStringLiteral("Dinero"), kGracias); }

PrintOutcome BematechDocument::payByMeansAndClose(const SaleClose&, const MeansPayment& pago)
{
    // The means is registered first; if that fails, the coupon is not closed and the error goes
    // back.
    const int r = call(bematech().Bematech_FI_EfectuaFormaPago(pago.nombre, fixedText(pago.monto, 2)));
    if (r != fiscal::bematech::kOk)
        return {false, BematechMessages::returnCodeText(r)};
    return closeReduced(QStringLiteral("Tarjeta"), kGracias);
}

QString BematechDocument::cancel(const QString&, double)
{
    const int r = call(bematech().Bematech_FI_AnulaCupon());
    if (r != fiscal::bematech::kOk)
        return BematechMessages::returnCodeText(r);
    // Reached only when the printer accepted the cancellation, so after a refusal the old status
    // text stays.
    status_ = readyText();
    return {};
}

void BematechDocument::shiftReport() { call(bematech().Bematech_FI_LecturaX()); }

void BematechDocument::dayReport(const QDateTime& now)
{
    call(bematech().Bematech_FI_ReduccionZ(now.date().toString(QStringLiteral("dd/MM/yyyy")),
        now.time().toString(QStringLiteral("HH:mm:ss"))));
}

} // namespace printers
