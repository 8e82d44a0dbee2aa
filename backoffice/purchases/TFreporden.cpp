/*
 * Lays out a printed purchase order and loads the data for it. The constructor fixes the bands and
 * ties their fields, by source and column name, to three in-memory sources that start empty.
 * fill() then runs one query per source through the caller's transaction and copies the rows in,
 * so it has to be called before the report is shown or printed. The lines feed the detail band,
 * while the order and the company each supply at most one row to the title band.
 */
#include "TFreporden.h"

#include "db/Database.h"

namespace backoffice {

namespace {
// These two names link addSource() with the title fields: a field finds its source by this text,
// so both sides have to use the same constant.
const QString kCompany = QStringLiteral("EMPRESAS");
const QString kOrder = QStringLiteral("OCOMPRAS");
// The order matters here: fill() joins this list into its select and then adds the values by
// position, so a new column also needs its own value in the addRow() call.
const QStringList kCompanyColumns = {QStringLiteral("NOMBRE"), QStringLiteral("DOMICILIO"), QStringLiteral("TELEFONOS"),
                                     QStringLiteral("CUIT")};
// Has to match the select list in fill() position by position, because the values are added by
// index and not by name.
const QStringList kLineColumns = {QStringLiteral("CANTIDAD"), QStringLiteral("ARTICULO"), QStringLiteral("CODFAB"),
                                  QStringLiteral("RUBRO")};
} // namespace

// The sources are created in the initializer list because the body hands their raw pointers to the
// base report. This object keeps the ownership, so the pointers stay valid as long as the report
// does.
TFreporden::TFreporden(QObject* parent)
    : report::Report(parent)
    , lines_(std::make_unique<report::MemoryDataSource>(kLineColumns))
    , order_(std::make_unique<report::MemoryDataSource>(QStringList{QStringLiteral("NROFAC"), QStringLiteral("NOMBRE")}))
    , company_(std::make_unique<report::MemoryDataSource>(kCompanyColumns))
{
    setObjectName(QStringLiteral("QRep1"));
    setTitle(QStringLiteral("Orden de compras - Pedido"));
    // Detail fields below pass an empty source name and so read this source; title fields name
    // theirs explicitly.
    setDetailSource(lines_.get());
    addSource(kCompany, company_.get());
    addSource(kOrder, order_.get());
    report::Band& title = addBand(report::BandType::Title, 44);
    QFont big = font();
    big.setBold(true);
    big.setPointSize(14);
    title.add<report::Label>(QStringLiteral("QRLabel1"), QRectF(0, 0, 0, 7), QStringLiteral("Orden de compras - Pedido"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The chain above ends in setAlignment(), so the label is fetched again by its name to receive
    // the larger font.
    title.element(QStringLiteral("QRLabel1"))->setFont(big);
    title.add<report::Field>(QStringLiteral("QRDBNombre"), QRectF(0, 9, 120, 5), kCompany, QStringLiteral("NOMBRE"));
    title.add<report::Label>(QStringLiteral("QRLDom"), QRectF(0, 14, 22, 5), QStringLiteral("Domicilio:"));
    title.add<report::Field>(QStringLiteral("QRDBDom"), QRectF(22, 14, 100, 5), kCompany, QStringLiteral("DOMICILIO"));
    title.add<report::Label>(QStringLiteral("QRLTel"), QRectF(0, 19, 22, 5), QStringLiteral("Telefono:"));
    title.add<report::Field>(QStringLiteral("QRDBTel"), QRectF(22, 19, 60, 5), kCompany, QStringLiteral("TELEFONOS"));
    title.add<report::Label>(QStringLiteral("QRLCuit"), QRectF(84, 19, 12, 5), QStringLiteral("CUIT:"));
    title.add<report::Field>(QStringLiteral("QRDBCuit"), QRectF(96, 19, 50, 5), kCompany, QStringLiteral("CUIT"));
    title.add<report::Label>(QStringLiteral("QRLFecha"), QRectF(130, 9, 16, 5), QStringLiteral("Fecha:"));
    title.add<report::SysData>(QStringLiteral("QRSysFecha"), QRectF(146, 9, 40, 5), report::SysData::Kind::Date);
    title.add<report::Label>(QStringLiteral("QRLNro"), QRectF(130, 14, 8, 5), QStringLiteral("Nº"));
    title.add<report::Field>(QStringLiteral("QRDBNro"), QRectF(138, 14, 40, 5), kOrder, QStringLiteral("NROFAC"));
    title.add<report::Label>(QStringLiteral("QRLProv"), QRectF(0, 26, 22, 5), QStringLiteral("Proveedor:"));
    title.add<report::Field>(QStringLiteral("QRDBProv"), QRectF(22, 26, 120, 5), kOrder, QStringLiteral("NOMBRE"));
    // The column captions belong to the title band and repeat the x positions and widths of the
    // detail fields: 0/25, 27/90, 119/30 and 151/35. Move a caption and its field together or the
    // columns no longer line up.
    title.add<report::Label>(QStringLiteral("QRLCant"), QRectF(0, 36, 25, 5), QStringLiteral("CANTIDAD"));
    title.add<report::Label>(QStringLiteral("QRLDet"), QRectF(27, 36, 90, 5), QStringLiteral("DETALLE"));
    title.add<report::Label>(QStringLiteral("QRLCod"), QRectF(119, 36, 30, 5), QStringLiteral("CODIGO"));
    title.add<report::Label>(QStringLiteral("QRLRub"), QRectF(151, 36, 35, 5), QStringLiteral("RUBRO"));
    report::Band& detail = addBand(report::BandType::Detail, 6);
    detail.add<report::Field>(QStringLiteral("QRDBCantidad"), QRectF(0, 0, 25, 5), QString(), QStringLiteral("CANTIDAD"));
    detail.add<report::Field>(QStringLiteral("QRDBArticulo"), QRectF(27, 0, 90, 5), QString(), QStringLiteral("ARTICULO"));
    detail.add<report::Field>(QStringLiteral("QRDBCodfab"), QRectF(119, 0, 30, 5), QString(), QStringLiteral("CODFAB"));
    detail.add<report::Field>(QStringLiteral("QRDBRubro"), QRectF(151, 0, 35, 5), QString(), QStringLiteral("RUBRO"));
}

TFreporden::~TFreporden() = default;

// Replaces the contents of all three sources, so the same report can be filled again for another
// order. Each source is cleared before its query runs, which keeps rows of an earlier order from
// staying behind.
void TFreporden::fill(db::Transaction& transaction, qint64 orderId)
{
    lines_->clear();
    // The inner join supplies RUBRO from the article, so a line whose IDART matches no article is
    // not printed. Sorting by the line's ID gives a fixed print order.
    db::Query lines(transaction, QStringLiteral(
        "SELECT DETOCOMPRAS.CANTIDAD, DETOCOMPRAS.ARTICULO, DETOCOMPRAS.CODFAB, ARTICULOS.RUBRO FROM DETOCOMPRAS "
        "INNER JOIN ARTICULOS ON (DETOCOMPRAS.IDART = ARTICULOS.ID) AND IDocompras= :ida ORDER BY DETOCOMPRAS.ID"));
    lines.setParam(QStringLiteral("ida"), orderId);
    lines.exec();
    while (lines.next())
        lines_->addRow({lines.value(0), lines.value(1), lines.value(2), lines.value(3)});
    order_->clear();
    db::Query order(transaction, QStringLiteral("Select NROFAC, NOMBRE From Ocompras Where ID= :ida"));
    order.setParam(QStringLiteral("ida"), orderId);
    order.exec();
    // An unknown order ID is not an error here: the source stays empty, with no number or supplier
    // to print.
    if (order.next())
        order_->addRow({order.value(0), order.value(1)});
    company_->clear();
    // The list expands to "select first 1 NOMBRE,DOMICILIO,TELEFONOS,CUIT from EMPRESAS order by
    // ID", so with several companies the one with the lowest ID heads the order.
    db::Query company(transaction, QStringLiteral("select first 1 %1 from EMPRESAS order by ID").arg(kCompanyColumns.join(u',')));
    company.exec();
    if (company.next())
        company_->addRow({company.value(0), company.value(1), company.value(2), company.value(3)});
}

} // namespace backoffice
