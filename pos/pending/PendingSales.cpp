/*
 * Loads a pending sale into the grid, sends its lines to the printer and, for a quote, completes
 * it. Loading marks the sale in the state through edita and LNFAC; sending then walks the grid and
 * records the DETALLE key of each accepted line in printed_. Those keys belong to the sale in
 * printedSale_ and let an interrupted send go on without repeating lines. Work on the sale's state
 * is wrapped in sale_.run, and the helpers emptyScreen and sendLines rely on their callers for
 * that.
 */
#include "pending/PendingSales.h"

#include "pending/PendingLoad.h"

#include "sale/ItemPrinter.h"
#include "ui/DialogService.h"
#include "ui/ErrorText.h"

#include <QThread>

namespace pending {

namespace {

using L = sale::LineaVenta;

bool lettered(const QString& letra)
{
    return letra == QLatin1String("A") || letra == QLatin1String("B") || letra == QLatin1String("C");
}

} // namespace

QString PendingSales::listSql()
{
    // FECHA and COMPRADOR give the list's date and customer columns their source.
    return QStringLiteral("SELECT ntalon, vendedor, pendiente, id, total, LISTA, FECHA, COMPRADOR FROM FACTURAS "
                          "WHERE ntalon <> '' and PENDIENTE = 1 order by id");
}

PendingSales::PendingSales(const document::TillSale& sale, pos::TillOptions& options) : sale_(sale), options_(options) {}

// Leaves edita and LNFAC alone: a caller that also drops the loaded sale must reset them itself.
void PendingSales::emptyScreen()
{
    sale::SaleState& s = sale_.state;
    s.emptyGrids();
    s.setTotal(0);
    s.LabTOTAL = s.Label16 = QStringLiteral("0");
    s.BTotalEnabled = s.BTN_KalvoEnabled = false;
}

bool PendingSales::mayList()
{
    // Compared in cents, so a leftover fraction in the total does not count as an open sale.
    if (sale::toCents(sale_.state.total()) == 0)
        return true;
    ui::DialogService::instance().info(sale_.parent, openSaleText());
    sale_.run([this] {
        emptyScreen();
        sale::SaleState& s = sale_.state;
        s.Label15 = s.Label25 = QStringLiteral("0");
        s.Editpagopar = 0;
    });
    // False even though the screen is now empty; the list can open on the next request.
    return false;
}

void PendingSales::noneToList()
{
    ui::DialogService::instance().info(sale_.parent, noneText());
    dropLoaded();
}

void PendingSales::dropLoaded()
{
    sale_.run([this] {
        emptyScreen();
        sale_.state.edita = false;
        sale_.state.LNFAC = QStringLiteral("000000");
    });
}

bool PendingSales::CargarPendiente(int saleId)
{
    bool loaded = false;
    QString error;
    sale_.run([&] {
        sale::SaleState& s = sale_.state;
        emptyScreen();
        // The mark goes before the read, so a load that fails cannot leave the previous sale's
        // number over an empty grid.
        s.edita = false;
        s.LNFAC = QStringLiteral("000000");
        try {
            LoadOptions o;
            o.ponercodfab = sale_.options.impresora.ponercodfab;
            o.caja = sale_.options.ncaja;
            const std::vector<L> rows = pendingLines(sale_.transaction(), saleId, o);
            // Each line goes in above the last one: the first line of the sale ends on top.
            for (auto r = rows.rbegin(); r != rows.rend(); ++r)
                s.insertLine(*r, sale::MiniRow{(*r)[L::Descripcion], (*r)[L::Total]});
        } catch (const std::exception& e) {
            // The text is kept and shown after run has ended, so no message box opens in the
            // middle of the step; emptying again removes rows already inserted.
            error = ui::errorText(e);
            emptyScreen();
            return;
        }
        s.setTotal(s.linesTotal());
        s.BTotalEnabled = s.BTN_KalvoEnabled = s.total() > 0;
        s.edita = true;
        s.LNFAC = QString::number(saleId);
        // Loading starts with no line counted as printed, even when the same sale is loaded a
        // second time.
        printedSale_ = saleId;
        printed_.clear();
        loaded = true;
    });
    if (!error.isEmpty())
        ui::DialogService::instance().error(sale_.parent,
            QStringLiteral("No se pudo cargar la venta pendiente %1: %2").arg(saleId).arg(error));
    return loaded;
}

bool PendingSales::sendLines()
{
    sale::SaleState& s = sale_.state;
    const QString letra = s.LLetra;
    const bool quote = letra == QLatin1String("P");
    if (!quote && !lettered(letra))
        return false;
    // Keys noted for another sale are dropped when the number on screen no longer matches;
    // "000000" reads as 0, meaning no loaded sale.
    if (printedSale_ != s.LNFAC.trimmed().toInt()) {
        printedSale_ = s.LNFAC.trimmed().toInt();
        printed_.clear();
    }
    const printers::PrinterSwitches& sw = sale_.options.impresora;
    const sale::ItemPrinter printer([] { QThread::msleep(2); });
    for (const L& row : s.Grid1) {
        // Lines entered at the till went to the printer as they were entered.
        if (!row.isLine() || row.detalle == 0 || printed_.count(row.detalle))
            continue;
        sale::PrinterItem item;
        item.descripcion = row[L::Descripcion];
        item.codigo = row[L::Codigo];
        item.cantidad = sale::cellValue(row[L::Cantidad]);
        item.precio = sale::cellValue(row[L::PrecioUnitario]);
        item.tasaIva = sale::cellValue(row[L::TasaIva]);
        // Outside a quote, a line priced below one cent is passed over without stopping the send
        // and is not noted as printed.
        if (!quote && sale::toCents(item.precio) <= 0)
            continue;
        const sale::ItemOutcome r = printer.print(sw, letra, item);
        if (!r.accepted) {
            ui::DialogService::instance().error(sale_.parent,
                QStringLiteral("La impresora no aceptó el artículo \"%1\": %2\n"
                               "Vuelva a mandar la venta al impresor para seguir desde ese artículo.")
                    .arg(item.descripcion, r.error));
            return false;
        }
        // Noted only after the printer accepts the line. If the second of three is refused, the
        // next send skips the first and starts at the second.
        printed_.insert(row.detalle);
    }
    return true;
}

bool PendingSales::printsOnLoad() const
{
    return options_.printerSwitches().CheckIMP;
}

void PendingSales::MandarAImpresorFiscal()
{
    bool quote = false;
    bool sent = false;
    sale_.run([&] {
        quote = sale_.state.LLetra == QLatin1String("P");
        sent = sendLines();
    });
    // Completion waits until the first run is over because completeQuote opens its own; it needs
    // every line sent and a pending sale still loaded.
    if (sent && quote && sale_.state.edita)
        completeQuote();
}

void PendingSales::completeQuote()
{
    // The quote's close and its completion are the total's; the screen is left empty for the next sale.
    sale_.run([this] {
        // When the total step fails the screen keeps the quote, so it can be sent again; lines
        // already printed are skipped then.
        if (!sale_.document.total())
            return;
        emptyScreen();
        sale::SaleState& s = sale_.state;
        s.Label15 = s.Label25 = QStringLiteral("0");
        s.Editpagopar = 0;
        s.finalConsumer(QStringLiteral("Ninguno"));
    });
}

} // namespace pending
