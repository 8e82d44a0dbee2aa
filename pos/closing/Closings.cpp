/*
 * Carries out the shift closing, the day closing and the cash report. The shift closing and the
 * cash report check the till number, take the clock once and start the shared transaction before
 * reading or printing; the day closing uses only the fiscal printer. Caught failures go through
 * one helper that shows the message and returns it in the outcome, so a caller must not show it
 * again. Of the three, only the shift closing writes to the database, and it does so after
 * printing succeeded.
 */
#include "closing/Closings.h"

#include "closing/ClosingQueries.h"
#include "closing/ShiftClosingRow.h"

#include "fiscal/FiscalError.h"
#include "printers/FiscalDocument.h"
#include "printers/PlainTextPrinter.h"
#include "schema/ValueCodes.h"
#include "ui/Clock.h"
#include "ui/DialogService.h"

namespace closing {

namespace {

// p3 as the login writes it ("HH:mm:ss"), or typed by hand without seconds.
QTime openingTime(const QString& text)
{
    // The formats are tried in order and the first that fits wins. A text that fits none returns a
    // null time, which is not valid and which printShiftReport turns into a refusal.
    const QString t = text.trimmed();
    for (const char* format : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace

PlainPrint plainTextPrinter()
{
    // A printer object is made for each printout, from the device given with the call. Note that
    // print takes the lines before the document name, the reverse of PlainPrint.
    return [](const QString& device, const QString& document, const QStringList& lines) {
        return printers::PlainTextPrinter(device).print(lines, document);
    };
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

// Writes to the outcome only when the number can't be read, and has then already shown the
// message. " 2 " gives 2; an empty text or "A1" is refused. Callers run it first, so a bad number
// reaches neither the printer nor the database.
std::optional<int> Closings::till(const ClosingOptions& options, ClosingOutcome& outcome)
{
    bool ok = false;
    const int caja = options.ncaja.trimmed().toInt(&ok);
    if (ok)
        return caja;
    outcome = fail(QStringLiteral("El número de caja \"%1\" no es válido. Corríjalo en Opciones.").arg(options.ncaja));
    return std::nullopt;
}

// Reads the shift's figures, prints them and hands back the sales total for the closing row. The
// caller passes the moment in, so the closing time on paper, the end of the query window and the
// time in the row are the same. The total is set only when printing succeeded.
ClosingOutcome Closings::printShiftReport(const ClosingOptions& options, int caja, const QDateTime& moment, double& total)
{
    const QTime apertura = openingTime(options.p3);
    if (!apertura.isValid())
        return fail(QStringLiteral("No hay una hora de apertura de caja válida (\"%1\"). Ingrese con la apertura de "
                                   "caja marcada antes de hacer el cierre X.")
                        .arg(options.p3));
    // Quotes count as sales here because BXClick comes this way only when the plain ticket printer
    // is in use.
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

    ClosingOutcome out = printPlain(options.impresora.dispositivoTexto, QStringLiteral("Cierre X"), shiftReportLines(r));
    if (out.ok)
        total = sales.total;
    return out;
}

ClosingOutcome Closings::printPlain(const QString& device, const QString& document, const QStringList& lines)
{
    const report::Result printed = plain_(device, document, lines);
    ClosingOutcome out = printed ? ClosingOutcome() : fail(printed.error);
    // Set after a failed print too, so the outcome always holds the lines that were sent.
    out.plainLines = lines;
    return out;
}

ClosingOutcome Closings::BXClick(const ClosingOptions& options)
{
    ClosingOutcome out;
    const auto caja = till(options, out);
    if (!caja)
        return out;
    // One reading of the clock serves the report and the row; a second one could fall in another
    // minute, shift or day.
    const QDateTime moment = ui::Clock::instance().now();
    const printers::PrinterSwitches& sw = options.impresora;
    double total = 0;
    try {
        tr_.start();
        // The plain printer's shift report is the till's own, from the day's rows.
        if (sw.plainTicketInUse()) {
            // A failure in here has already been shown, so the outcome is returned as it is,
            // without a second dialog.
            out = printShiftReport(options, *caja, moment, total);
            if (!out.ok)
                return out;
        } else {
            printers::FiscalDocument::forClosings(sw)->shiftReport();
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
    // The shift name depends on the closing hour alone: 14:30 is looked up as 14.
    row.turno = QString::fromUtf8(codes::shift::forHour(moment.time().hour()));
    row.vendedor = options.ECOV;
    row.total = total;
    try {
        out.closingRow = writeShiftClosingRow(tr_, row);
    } catch (const db::DbError& e) {
        // The report is already printed at this point. fail() builds a new outcome, so the printed
        // lines have to be copied into it or the caller would lose them.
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
    // Without a fiscal printer in use this does nothing and still reports success.
    if (!sw.USAR)
        return out;
    try {
        printers::FiscalDocument::forClosings(sw)->dayReport(ui::Clock::instance().now());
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
    // Replaces the default of 3. A blank or unreadable setting becomes 0, which still prints one
    // closing dot.
    r.renglones = sw.renglones.trimmed().toInt();
    try {
        tr_.start();
        // Here quotes count as takings only for the non-fiscal kind, unlike the shift report,
        // which always counts them.
        ClosingQueries queries(tr_, sw.TipoImpresora == printers::kNoFiscalKind);
        r.empresa = queries.company();
        r.cifras = queries.dayFigures(r.fecha, *caja);
        // Only the plain printout has a category detail, so the query is skipped for the others
        // and the list stays empty.
        if (sw.TipoImpresora == printers::kNoFiscalKind && sw.plainTicketInUse())
            r.rubros = queries.categories(r.fecha, *caja);
    } catch (const db::DbError& e) {
        return fail(QStringLiteral("No se pudieron leer los datos de la caja:\n%1").arg(e.message()));
    }

    try {
        if (sw.plainTicketInUse())
            return printPlain(sw.dispositivoTexto, QStringLiteral("Informe de caja"), plainCashReportLines(r));
        // A false result means the printer has no such report. The cashier gets a notice, not an
        // error, and the outcome stays ok.
        if (!printers::FiscalDocument::forClosings(sw)->cashReport(
                ostrakCashReportLines(r, sw.TipoImpresora == printers::kOstrakOT4Kind)))
            ui::DialogService::instance().info(parent_, unavailableReportText());
    } catch (const fiscal::FiscalError& e) {
        return fail(e.message());
    }
    return out;
}

} // namespace closing
