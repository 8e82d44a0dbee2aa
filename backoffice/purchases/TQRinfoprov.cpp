/*
 * Prints one supplier's purchase lines in a period, grouped under a heading for each invoice. The
 * constructor builds the title, the invoice group and the detail band over a single in-memory
 * source, so invoice values such as number and total are repeated on every line's row. fill() runs
 * the query and copies its rows; it has to be called before printing. The supplier's name in the
 * title is a plain label that fill() sets from the rows it reads.
 */
#include "TQRinfoprov.h"

#include "db/Database.h"
#include "report/Format.h"

namespace backoffice {

namespace {
// Same order as the select list in fill(), which copies values by index. A column added here has
// to be added at the same position there.
const QStringList kColumns = {QStringLiteral("IDCOMPRAS"), QStringLiteral("NROFAC"), QStringLiteral("TOTAL"),
    QStringLiteral("NOMBREPRO"), QStringLiteral("CODFAB"), QStringLiteral("ARTICULO"), QStringLiteral("COSTO"),
    QStringLiteral("CANTIDAD")};
} // namespace

TQRinfoprov::TQRinfoprov(QObject* parent)
    : report::Report(parent)
    , lines_(std::make_unique<report::MemoryDataSource>(kColumns))
{
    setObjectName(QStringLiteral("QRinfoprov"));
    setTitle(QStringLiteral("INFORME DE PROVEEDOR"));
    setPageSizeMm(QSizeF(210, 297));
    setDetailSource(lines_.get());
    report::Band& title = addBand(report::BandType::Title, 20);
    QFont big = font();
    big.setBold(true);
    big.setPointSize(14);
    title.add<report::Label>(QStringLiteral("QRLabel1"), QRectF(0, 0, 0, 7), QStringLiteral("INFORME DE PROVEEDOR"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.element(QStringLiteral("QRLabel1"))->setFont(big);
    title.add<report::Label>(QStringLiteral("QRLabel2"), QRectF(0, 10, 55, 5), QStringLiteral("NOMBRE DEL PROVEEDOR:"));
    // The address is kept because fill() writes the name later; the label itself belongs to the
    // title band.
    supplier_ = &title.add<report::Label>(QStringLiteral("QRDBText1"), QRectF(56, 10, 80, 5));
    title.add<report::Label>(QStringLiteral("QRLabel3"), QRectF(140, 10, 16, 5), QStringLiteral("FECHA:"));
    title.add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(156, 10, 30, 5), report::SysData::Kind::Date);

    // A change in IDCOMPRAS starts a new heading: rows with the keys 7, 7, 9 print two headings,
    // the first over two lines.
    report::Group& invoice = addGroup(QStringLiteral("IDCOMPRAS"));
    invoice.header.setHeight(14);
    invoice.header.add<report::Label>(QStringLiteral("QRLabel4"), QRectF(0, 1, 32, 5), QStringLiteral("Nº DE FACTURA"));
    invoice.header.add<report::Field>(QStringLiteral("QRDBText2"), QRectF(33, 1, 40, 5), QString(), QStringLiteral("NROFAC"));
    invoice.header.add<report::Label>(QStringLiteral("QRLabel5"), QRectF(100, 1, 16, 5), QStringLiteral("TOTAL:"));
    invoice.header.add<report::Field>(QStringLiteral("QRDBText3"), QRectF(117, 1, 40, 5), QString(), QStringLiteral("TOTAL"),
        report::Format::number(2));
    // The column captions are part of the group header, so they are printed again for each
    // invoice. Their x positions 0, 32, 124 and 156 are those of the detail fields and have to
    // move with them.
    invoice.header.add<report::Label>(QStringLiteral("QRLabel6"), QRectF(0, 8, 30, 5), QStringLiteral("Código"));
    invoice.header.add<report::Label>(QStringLiteral("QRLabel7"), QRectF(32, 8, 90, 5), QStringLiteral("Descripción"));
    invoice.header.add<report::Label>(QStringLiteral("QRLabel8"), QRectF(124, 8, 30, 5), QStringLiteral("Costo"));
    invoice.header.add<report::Label>(QStringLiteral("QRLabel9"), QRectF(156, 8, 30, 5), QStringLiteral("Cantidad"));

    report::Band& detail = addBand(report::BandType::Detail, 6);
    detail.add<report::Field>(QStringLiteral("QRDBText4"), QRectF(0, 0, 30, 5), QString(), QStringLiteral("CODFAB"));
    detail.add<report::Field>(QStringLiteral("QRDBText5"), QRectF(32, 0, 90, 5), QString(), QStringLiteral("ARTICULO"));
    detail.add<report::Field>(QStringLiteral("QRDBText6"), QRectF(124, 0, 30, 5), QString(), QStringLiteral("COSTO"),
        report::Format::number(2));
    detail.add<report::Field>(QStringLiteral("QRDBText7"), QRectF(156, 0, 30, 5), QString(), QStringLiteral("CANTIDAD"));
}

TQRinfoprov::~TQRinfoprov() = default;

// Both dates are included in the period. If the supplier has no lines in it, the source stays
// empty and the title shows no name.
void TQRinfoprov::fill(db::Transaction& transaction, const QDate& from, const QDate& to, qint64 supplierId)
{
    lines_->clear();
    // The loop below sets the name only while the label is empty, so without this reset a second
    // call would keep the earlier supplier's name.
    supplier_->setText(QString());
    // The per-invoice headings need each invoice's lines together.
    db::Query q(transaction, QStringLiteral(
        "SELECT DETCOMPRAS.IDCOMPRAS, COMPRAS.NROFAC, COMPRAS.TOTAL, COMPRAS.NOMBREPRO, DETCOMPRAS.CODFAB, "
        "DETCOMPRAS.ARTICULO, DETCOMPRAS.COSTO, DETCOMPRAS.CANTIDAD FROM DETCOMPRAS INNER JOIN COMPRAS ON "
        "(DETCOMPRAS.IDCOMPRAS = COMPRAS.ID) WHERE FECHAFAC >= :F1 AND FECHAFAC <= :F2 AND IDPROV = :IDP "
        "ORDER BY COMPRAS.FECHAFAC, COMPRAS.ID, DETCOMPRAS.ID"));
    q.setParam(QStringLiteral("F1"), from);
    q.setParam(QStringLiteral("F2"), to);
    q.setParam(QStringLiteral("IDP"), supplierId);
    q.exec();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < kColumns.size(); ++i)
            row << q.value(i);
        lines_->addRow(row);
        // Takes the first name that is not blank, as stored on the invoice and not from the
        // supplier file.
        if (supplier_->text().isEmpty())
            supplier_->setText(q.asString(QStringLiteral("NOMBREPRO")));
    }
}

} // namespace backoffice
