/*
 * Prints the supplier list from a statement that the caller supplies. The constructor sets up a
 * title, a row of column headings and a detail band bound to an in-memory source, and fill() loads
 * that source before printing. Which suppliers appear and in what order depends entirely on the
 * statement.
 */
#include "TQRproveedor.h"

#include "db/Database.h"

namespace backoffice {

namespace {
// The positions here are the ones fill() follows when it builds each row.
const QStringList kColumns = {QStringLiteral("NOMBRE"), QStringLiteral("DOCUMEN"), QStringLiteral("ID"), QStringLiteral("TEL")};
}

TQRproveedor::TQRproveedor(QObject* parent)
    : report::Report(parent)
    , rows_(std::make_unique<report::MemoryDataSource>(kColumns))
{
    setObjectName(QStringLiteral("QRproveedor"));
    setTitle(QStringLiteral("LISTADO DE PROVEEDORES"));
    setDetailSource(rows_.get());
    report::Band& title = addBand(report::BandType::Title, 16);
    QFont big = font();
    big.setBold(true);
    big.setPointSize(14);
    title.add<report::Label>(QStringLiteral("QRLabel1"), QRectF(0, 0, 0, 7), QStringLiteral("LISTADO DE PROVEEDORES"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.element(QStringLiteral("QRLabel1"))->setFont(big);
    title.add<report::Label>(QStringLiteral("QRLabel2"), QRectF(130, 9, 16, 5), QStringLiteral("FECHA:"));
    title.add<report::SysData>(QStringLiteral("QRSysData1"), QRectF(146, 9, 40, 5), report::SysData::Kind::Date);
    // The headings have a band of their own, apart from the title. Their positions 0, 82, 124 and
    // 151 match the detail fields below, so change both together.
    report::Band& heads = addBand(report::BandType::ColumnHeader, 6);
    heads.add<report::Label>(QStringLiteral("QRLabel3"), QRectF(0, 0, 80, 5), QStringLiteral("NOMBRE"));
    heads.add<report::Label>(QStringLiteral("QRLabel4"), QRectF(82, 0, 40, 5), QStringLiteral("C.U.I.T"));
    heads.add<report::Label>(QStringLiteral("QRLabel5"), QRectF(124, 0, 25, 5), QStringLiteral("COD. PROV."));
    heads.add<report::Label>(QStringLiteral("QRLabel6"), QRectF(151, 0, 35, 5), QStringLiteral("TELEFONO"));
    report::Band& detail = addBand(report::BandType::Detail, 6);
    detail.add<report::Field>(QStringLiteral("QRDBText1"), QRectF(0, 0, 80, 5), QString(), QStringLiteral("NOMBRE"));
    detail.add<report::Field>(QStringLiteral("QRDBText2"), QRectF(82, 0, 40, 5), QString(), QStringLiteral("DOCUMEN"));
    detail.add<report::Field>(QStringLiteral("QRDBText3"), QRectF(124, 0, 25, 5), QString(), QStringLiteral("ID"));
    detail.add<report::Field>(QStringLiteral("QRDBText4"), QRectF(151, 0, 35, 5), QString(), QStringLiteral("TEL"));
}

TQRproveedor::~TQRproveedor() = default;

// Runs the text as given and binds no parameters, so it has to be a complete statement that
// returns NOMBRE, DOCUMEN, ID and TEL. Earlier rows are dropped first, and a statement that finds
// nothing leaves the list empty.
void TQRproveedor::fill(db::Transaction& transaction, const QString& sql)
{
    rows_->clear();
    db::Query q(transaction, sql);
    q.exec();
    // Values are fetched by name, so the statement may return its columns in any order and include
    // others, as "select *" does.
    while (q.next())
        rows_->addRow({q.value(QStringLiteral("NOMBRE")), q.value(QStringLiteral("DOCUMEN")), q.value(QStringLiteral("ID")),
            q.value(QStringLiteral("TEL"))});
}

} // namespace backoffice
