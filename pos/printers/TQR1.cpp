/*
 * Lays out the ticket of one stored sale and fills it from two queries, one for the sale with its
 * lines and one for the company. TQR1 holds only the layout and takes its data through setData;
 * NonFiscalTicket owns the queries, their sources and the report, and ties them together. A print
 * sets the sale's key, prepares the pages and then hands them to the document printer. Database
 * errors leave prepare as exceptions, while print turns them into a failure result.
 */
#include "printers/TQR1.h"

#include "db/Database.h"
#include "report/DocumentPrinter.h"
#include "report/QueryDataSource.h"

#include <QPrinter>

namespace printers {

using report::Band;
using report::BandType;
using report::Field;
using report::Format;
using report::Label;

namespace {

QFont typeface(const QString& family, double points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The join gives one row per sale line and repeats the sale's TOTAL, DESCUENTO and NRO on each, so
// the title and summary fields can take them from the same source as the lines. A sale without
// lines gives no rows at all. Ordering by D.ID keeps the printed order stable.
const char* const kDetalleSql =
    "SELECT CAST(SUBSTRING(D.ARTZIP FROM 1 FOR 35) AS VARCHAR(35)) AS ARTZIP, D.CANTIDAD, D.PRUN_REDONDEADO, "
    "D.DESCUEN, F.TOTAL, F.DESCUENTO, CAST(SUBSTRING(F.NRO FROM 1 FOR 20) AS VARCHAR(20)) AS NRO "
    "FROM FACTURAS F JOIN DETALLE D ON D.IDFAC = F.ID WHERE F.ID = :idf ORDER BY D.ID";
// With several companies stored, the one with the lowest ID heads the ticket.
const char* const kEmpresaSql = "SELECT FIRST 1 * FROM EMPRESAS ORDER BY ID";

} // namespace

TQR1::TQR1(QObject* parent) : report::Report(parent)
{
    setTitle(QStringLiteral("TQR1"));
    // Positions below are in millimetres. The margins leave 77.2 - 2 - 2 = 73.2 mm of width, and
    // the amounts at the right end at 71.8 mm (56.7 + 15.1) in the lines and 71.5 mm (43.5 + 28.0)
    // in the summary. Keep new fields inside that width.
    setPageSizeMm({77.2, 195.1});
    setMarginsMm({2, 2, 2, 2});
    setFont(typeface(QStringLiteral("Courier New"), 8));
    // The company fields refer to their source by this name, and setData registers the source
    // under the same constant. A different name in either place would break the link.
    const QString company = QString::fromLatin1(kCompany);
    const QFont narrow = typeface(QStringLiteral("Arial Narrow"), 7, true, true);

    Band& title = addBand(BandType::Title, 23.9);
    auto& nombre = title.add<Field>(QStringLiteral("QRNOMBRE"), QRectF(0, 0, 0, 4.5), company, QStringLiteral("NOMBRE"));
    nombre.setFont(typeface(QStringLiteral("Arial"), 10, true));
    nombre.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.add<Field>(QStringLiteral("QRDOMICILIO"), QRectF(0.7, 5, 44.5, 4), company, QStringLiteral("DOMICILIO"))
        .setFont(narrow);
    title.add<Field>(QStringLiteral("QRTELEFONOS"), QRectF(45.6, 5, 0, 4), company, QStringLiteral("TELEFONOS"))
        .setFont(narrow);
    title.add<Label>(QStringLiteral("QRLFecha"), QRectF(0.7, 9.5, 16.5, 4), QStringLiteral("Fecha:"));
    title.add<report::SysData>(QStringLiteral("QRFecha"), QRectF(17.7, 9.5, 0, 4), report::SysData::Kind::DateTime);
    auto& nro = title.add<Label>(QStringLiteral("QRLNro"), QRectF(0.7, 13.5, 8.5, 4.5), QStringLiteral("Nº:"));
    nro.setFont(typeface(QStringLiteral("Courier New"), 8, true));
    title.add<Field>(QStringLiteral("QRNRO"), QRectF(9.8, 13.5, 0, 4.5), QString(), QStringLiteral("NRO"))
        .setFont(typeface(QStringLiteral("Courier New"), 8, true));
    // The headings are one text in a fixed-width font, so its spaces place each column name.
    // Moving a field of the detail band means adjusting these spaces too.
    title.add<Label>(QStringLiteral("QRLColumnas"), QRectF(0, 19, 0, 4),
        QStringLiteral("DESCRIPCION            CANT. PRECIO  TOTAL"));

    Band& detail = addBand(BandType::Detail, 7.1);
    detail.setFont(typeface(QStringLiteral("Courier"), 7));
    detail.add<Field>(QStringLiteral("QRARTZIP"), QRectF(1.8, 0, 42.4, 4), QString(), QStringLiteral("ARTZIP"));
    detail.add<Field>(QStringLiteral("QRCANTIDAD"), QRectF(44.5, 0, 7.6, 4), QString(), QStringLiteral("CANTIDAD"));
    auto& precio = detail.add<Field>(QStringLiteral("QRPRUN"), QRectF(49.8, 0, 10.7, 4), QString(),
        QStringLiteral("PRUN_REDONDEADO"), Format::number(2));
    precio.setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto& linea = detail.add<Field>(QStringLiteral("QRDESCUEN"), QRectF(56.7, 0, 15.1, 4), QString(),
        QStringLiteral("DESCUEN"), Format::number(2));
    linea.setAlignment(Qt::AlignRight | Qt::AlignTop);

    Band& summary = addBand(BandType::Summary, 38.3);
    summary.setFrame(report::Frame::all(Qt::DotLine));
    summary.setFont(typeface(QStringLiteral("Lucida Console"), 8));
    const QFont totals = typeface(QStringLiteral("Lucida Console"), 8, true);
    summary.add<Label>(QStringLiteral("QRLDescuento"), QRectF(0.7, 1, 42, 4.5), QStringLiteral("Bonif/Descuentos:"));
    auto& descuento = summary.add<Field>(QStringLiteral("QRDESCUENTO"), QRectF(43.5, 1, 28.0, 4.5), QString(),
        QStringLiteral("DESCUENTO"), Format::number(2));
    descuento.setAlignment(Qt::AlignRight | Qt::AlignTop);
    descuento.setFont(totals);
    summary.add<Label>(QStringLiteral("QRLTotal"), QRectF(0.7, 6.5, 42, 4.5), QStringLiteral("Total:"))
        .setFont(totals);
    // TOTAL comes from the sale's own record; it is not summed from the printed lines.
    auto& total = summary.add<Field>(QStringLiteral("QRTOTAL"), QRectF(43.5, 6.5, 28.0, 4.5), QString(),
        QStringLiteral("TOTAL"), Format::number(2));
    total.setAlignment(Qt::AlignRight | Qt::AlignTop);
    total.setFont(totals);
    const QFont pie = typeface(QStringLiteral("Lucida Console"), 7, true, true);
    summary.add<Field>(QStringLiteral("QRPIE1"), QRectF(0.7, 14, 0, 4.5), company, QStringLiteral("PIE_TICKET_1"))
        .setFont(pie);
    summary.add<Field>(QStringLiteral("QRPIE2"), QRectF(0.7, 19, 0, 4.5), company, QStringLiteral("PIE_TICKET_2"))
        .setFont(pie);
    // Ends at 36.5 mm, inside the band's 38.3 mm, and well below the last footer line, which ends
    // at 23.5 mm.
    summary.add<Label>(QStringLiteral("QRLPunto"), QRectF(0.7, 32, 10, 4.5), QStringLiteral("."));
}

void TQR1::setData(report::DataSource* qdet, report::DataSource* tempre)
{
    setDetailSource(qdet, QStringLiteral("QDET"));
    addSource(QString::fromLatin1(kCompany), tempre);
}

// Members are built in the order they are declared: the queries need the transaction and the
// sources need the queries. The report comes last and so is destroyed first, while the sources it
// points to still exist.
struct NonFiscalTicket::Impl {
    explicit Impl(db::Transaction& t)
        : tr(t), qdet(t, QString::fromLatin1(kDetalleSql)), tempre(t, QString::fromLatin1(kEmpresaSql)),
          qdetSource(qdet), tempreSource(tempre)
    {
        report.setData(&qdetSource, &tempreSource);
    }
    // Held by reference, so the caller's transaction must outlive the ticket.
    db::Transaction& tr;
    db::Query qdet;
    db::Query tempre;
    report::QueryDataSource qdetSource;
    report::QueryDataSource tempreSource;
    TQR1 report;
};

NonFiscalTicket::NonFiscalTicket(db::Transaction& transaction) : d_(std::make_unique<Impl>(transaction)) {}

// Defined here because the unique_ptr can delete Impl only where the type is complete.
NonFiscalTicket::~NonFiscalTicket() = default;

const report::PageSet& NonFiscalTicket::prepare(int facturaId)
{
    // A transaction that is already running is used as it is; one started here is left open for
    // the caller to end.
    if (!d_->tr.active())
        d_->tr.start();
    // The key has to be set before the report is prepared, as preparing is what reads the rows.
    d_->qdet.setParam(QStringLiteral("idf"), facturaId);
    d_->report.prepare();
    return d_->report.pages();
}

report::Result NonFiscalTicket::print(int facturaId, QPrinter* printer)
{
    // The try covers only the reading of the sale, and only database errors; printing reports its
    // own outcome through the result.
    try {
        prepare(facturaId);
    } catch (const db::DbError& e) {
        return report::Result::failure(QStringLiteral("No se pudo leer la venta %1: %2").arg(facturaId).arg(e.message()));
    }
    return report::DocumentPrinter(QStringLiteral("Ticket %1").arg(facturaId))
        .print(d_->report.pages(), printer ? *printer : d_->report.printer());
}

std::optional<int> NonFiscalTicket::lastSaleOfTill(db::Transaction& transaction, int ncaja)
{
    db::Query q(transaction, QStringLiteral("SELECT MAX(ID) AS IDF FROM FACTURAS WHERE IDCA = :caja"));
    q.setParam(QStringLiteral("caja"), ncaja);
    q.exec();
    // MAX without grouping returns a row even when the till has no sales, with NULL in it, so the
    // null test is what detects that case.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return int(q.asInt(QStringLiteral("IDF")));
}

} // namespace printers
