#include "closing/Closings.h"

#include "closing/ClosingQueries.h"
#include "closing/ShiftClosingRow.h"

#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"
#include "printers/EpsonObject.h"
#include "printers/OstrakLines.h"
#include "printers/PlainTextPrinter.h"
#include "schema/ValueCodes.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

namespace closing {

namespace {

const QString kEpsonSpeed = QStringLiteral("9600");

// p3 as the login writes it ("HH:mm:ss"), or typed by hand without seconds.
QTime openingTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}

void sendOstrakDocument(fiscal::TOSTRAK& ostrak, const QStringList& lines)
{
    ostrak.CancelarPendientes();
    ostrak.AbrirDocumentoNoFiscal();
    for (const QString& line : lines)
        ostrak.ImprimirTextoNoFiscal(line);
    ostrak.CerrarDocumentoNoFiscal();
}

fiscal::EpsonControl& newEpsonForClosing(int port)
{
    fiscal::EpsonControl& epson = printers::ImpresoraEpson().renew();
    epson.setNumeroPuerto(qint16(port));
    epson.setVelocidad(kEpsonSpeed);
    epson.setHabilitado(false);
    return epson;
}

} // namespace

PlainPrint plainTextPrinter()
{
    return [](const QString& device, const QStringList& lines) { return printers::PlainTextPrinter(device).print(lines); };
}

Closings::Closings(db::Transaction& transaction, PlainPrint plain, QWidget* parent)
    : tr_(transaction), plain_(std::move(plain)), parent_(parent)
{
}

QString Closings::unavailableReportText()
{
    return QStringLiteral("Este informe no se encuentra disponible, para la impresora seleccionada!");
}

ClosingOutcome Closings::fail(const QString& message)
{
    ui::DialogService::instance().error(parent_, message);
    return ClosingOutcome::failed(message);
}

std::optional<int> Closings::till(const ClosingOptions& options, ClosingOutcome& outcome)
{
    bool ok = false;
    const int caja = options.ncaja.trimmed().toInt(&ok);
    if (ok)
        return caja;
    outcome = fail(QStringLiteral("El número de caja \"%1\" no es válido. Corríjalo en Opciones.").arg(options.ncaja));
    return std::nullopt;
}

std::optional<int> Closings::port(const ClosingOptions& options, ClosingOutcome& outcome)
{
    if (const auto p = options.impresora.port())
        return p;
    outcome = fail(QStringLiteral("El puerto serie de la impresora \"%1\" no es un número. Corríjalo en Opciones.")
                       .arg(options.impresora.Epuerto));
    return std::nullopt;
}

ClosingOutcome Closings::printShiftReport(const ClosingOptions& options, int caja, const QDateTime& moment, double& total)
{
    const QTime apertura = openingTime(options.p3);
    if (!apertura.isValid())
        return fail(QStringLiteral("No hay una hora de apertura de caja válida (\"%1\"). Ingrese con la apertura de "
                                   "caja marcada antes de hacer el cierre X.")
                        .arg(options.p3));
    ClosingQueries queries(tr_, true);
    ShiftReport r;
    r.empresa = queries.company();
    r.fecha = moment.date();
    r.apertura = apertura;
    r.cierre = moment.time();
    r.ncaja = options.ncaja;
    r.operador = options.p1;
    const SalesSum sales = queries.shiftSales(r.fecha, caja, apertura, r.cierre);
    r.tickets = sales.count;
    r.total = sales.total;
    r.fondo = queries.shiftFund(r.fecha, caja, apertura, r.cierre);

    ClosingOutcome out = printPlain(options.impresora.dispositivoTexto, shiftReportLines(r));
    if (out.ok)
        total = sales.total;
    return out;
}

ClosingOutcome Closings::printPlain(const QString& device, const QStringList& lines)
{
    const report::Result printed = plain_(device, lines);
    ClosingOutcome out = printed ? ClosingOutcome() : fail(printed.error);
    out.plainLines = lines;
    return out;
}

ClosingOutcome Closings::BXClick(const ClosingOptions& options)
{
    ClosingOutcome out;
    const auto caja = till(options, out);
    if (!caja)
        return out;
    const QDateTime moment = ui::Clock::instance().now();
    const printers::PrinterSwitches& sw = options.impresora;
    double total = 0;
    try {
        tr_.start();
        fiscal::PrinterProvider& printers = fiscal::PrinterProvider::instance();
        switch (sw.TipoImpresora) {
        case printers::kOstrakKind:
        case printers::kOstrakOT4Kind: // the OT-4 prints its X report whether USAR is ticked or not
            if (sw.USAR || sw.TipoImpresora == printers::kOstrakOT4Kind) {
                const auto p = port(options, out);
                if (!p)
                    return out;
                printers.ostrak().setPuerto(*p);
                printers.ostrak().InformeCierreX();
            }
            break;
        case printers::kEpsonKind:
            if (sw.USAR) {
                const auto p = port(options, out);
                if (!p)
                    return out;
                newEpsonForClosing(*p).CierreJornada(QStringLiteral("X"), QStringLiteral("P"));
            }
            break;
        case printers::kNoFiscalKind:
            if (sw.plainTicketInUse()) {
                out = printShiftReport(options, *caja, moment, total);
                if (!out.ok)
                    return out;
            }
            break;
        case printers::kBematechKind:
            fiscal::RetornoBematech = printers.bematech().Bematech_FI_LecturaX();
            break;
        default: // the OT-2 version 2 prints nothing
            break;
        }
    } catch (const fiscal::FiscalError& e) {
        return fail(e.message());
    } catch (const db::DbError& e) {
        return fail(QStringLiteral("No se pudieron leer los datos del turno:\n%1").arg(e.message()));
    }

    ShiftClosingRow row;
    row.caja = *caja;
    row.fecha = moment.date();
    row.hora = moment.time();
    row.turno = QString::fromUtf8(codes::shift::forHour(moment.time().hour()));
    row.vendedor = options.ECOV;
    row.total = total;
    try {
        out.closingRow = writeShiftClosingRow(tr_, row);
    } catch (const db::DbError& e) {
        ClosingOutcome failed =
            fail(QStringLiteral("No se pudo registrar el cierre de turno en la base de datos:\n%1").arg(e.message()));
        failed.plainLines = out.plainLines;
        return failed;
    }
    return out;
}

ClosingOutcome Closings::BZClick(const ClosingOptions& options)
{
    ClosingOutcome out;
    const printers::PrinterSwitches& sw = options.impresora;
    if (!sw.USAR)
        return out;
    try {
        fiscal::PrinterProvider& printers = fiscal::PrinterProvider::instance();
        switch (sw.TipoImpresora) {
        case printers::kOstrakKind:
        case printers::kOstrakOT4Kind: {
            const auto p = port(options, out);
            if (!p)
                return out;
            printers.ostrak().setPuerto(*p);
            printers::OstrakLines::send(printers.ostrak(), printers::OstrakLines::beforeDayClosing());
            printers.ostrak().InformeCierreZ();
            break;
        }
        case printers::kEpsonKind: {
            // The object of this run; a day closed before any document or X closing makes its own.
            if (!printers::ImpresoraEpson().exists()) {
                const auto p = port(options, out);
                if (!p)
                    return out;
                newEpsonForClosing(*p);
            }
            printers::ImpresoraEpson().current().CierreJornada(QStringLiteral("Z"), QStringLiteral("P"));
            break;
        }
        case printers::kBematechKind: {
            const QDateTime now = ui::Clock::instance().now();
            fiscal::RetornoBematech = printers.bematech().Bematech_FI_ReduccionZ(
                dateText(now.date()), now.time().toString(QStringLiteral("HH:mm:ss")));
            break;
        }
        default: // the plain printer has no day closing; the OT-2 version 2 prints nothing
            break;
        }
    } catch (const fiscal::FiscalError& e) {
        return fail(e.message());
    }
    return out;
}

ClosingOutcome Closings::BinformeClick(const ClosingOptions& options)
{
    ClosingOutcome out;
    const auto caja = till(options, out);
    if (!caja)
        return out;
    const printers::PrinterSwitches& sw = options.impresora;
    const QDateTime now = ui::Clock::instance().now();
    CashReport r;
    r.fecha = now.date();
    r.hora = now.time();
    r.ncaja = options.ncaja;
    r.operador = options.p1;
    r.renglones = sw.renglones.trimmed().toInt();
    try {
        tr_.start();
        ClosingQueries queries(tr_, sw.TipoImpresora == printers::kNoFiscalKind);
        r.empresa = queries.company();
        r.cifras = queries.dayFigures(r.fecha, *caja);
        if (sw.TipoImpresora == printers::kNoFiscalKind && sw.plainTicketInUse())
            r.rubros = queries.categories(r.fecha, *caja);
    } catch (const db::DbError& e) {
        return fail(QStringLiteral("No se pudieron leer los datos de la caja:\n%1").arg(e.message()));
    }

    try {
        fiscal::PrinterProvider& printers = fiscal::PrinterProvider::instance();
        switch (sw.TipoImpresora) {
        case printers::kOstrakKind:
        case printers::kOstrakOT4Kind:
            if (sw.USAR || sw.TipoImpresora == printers::kOstrakOT4Kind) {
                const auto p = port(options, out);
                if (!p)
                    return out;
                printers.ostrak().setPuerto(*p);
                if (sw.USAR)
                    sendOstrakDocument(printers.ostrak(), ostrakCashReportLines(r, sw.TipoImpresora == printers::kOstrakOT4Kind));
            }
            break;
        case printers::kEpsonKind:
            ui::DialogService::instance().info(parent_, unavailableReportText());
            break;
        case printers::kNoFiscalKind:
            if (sw.plainTicketInUse())
                return printPlain(sw.dispositivoTexto, plainCashReportLines(r));
            break;
        default: // Bematech and the OT-2 version 2: nothing to print
            break;
        }
    } catch (const fiscal::FiscalError& e) {
        return fail(e.message());
    }
    return out;
}

} // namespace closing
