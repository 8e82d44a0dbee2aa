/*
 * Lays out the purchase order once in the constructor and refills it for each print. The bands
 * read from two in-memory sources owned by this class: one for the order lines, one for the
 * company heading. fill() copies the list's rows and one EMPRESAS row into them, then switches
 * between the two layouts by showing and hiding elements. It must run before each preview, since
 * rows and visibility stay as the last call left them.
 */
#include "TrepMARCADOS.h"

#include "data/Dataset.h"
#include "db/Database.h"
#include "report/Format.h"

namespace backoffice {

namespace {
// Serves as the source's name in the report; the title's fields must use the same text to reach
// the company row.
const QString kCompany = QStringLiteral("EMPRESAS");
// The order matters: fill() joins these names into the select and stores the results by position,
// so value 0 has to be NOMBRE. A new heading column needs only an entry here and a field in the
// title.
const QStringList kCompanyColumns = {QStringLiteral("NOMBRE"), QStringLiteral("DOMICILIO"), QStringLiteral("TELEFONOS"),
                                     QStringLiteral("CUIT")};
// These names are looked up in the list and also become the columns of the detail source, so a
// detail field can only show a column named here.
const QStringList kLineColumns = {QStringLiteral("DIFERENCIA"), QStringLiteral("CODFAB"), QStringLiteral("ARTICULO"),
                                  QStringLiteral("NOMBREPRO")};
} // namespace

TrepMARCADOS::TrepMARCADOS(QObject* parent)
    : report::Report(parent)
    , lines_(std::make_unique<report::MemoryDataSource>(kLineColumns))
    , company_(std::make_unique<report::MemoryDataSource>(kCompanyColumns))
{
    setObjectName(QStringLiteral("repMARCADOS"));
    setTitle(QStringLiteral("Orden de compras - Pedido"));
    setPageSizeMm({210, 297});
    // The report gets plain pointers, while the unique_ptr members keep ownership; fill()
    // therefore empties and refills these two objects and never replaces them.
    setDetailSource(lines_.get());
    addSource(kCompany, company_.get());

    QFont big = font();
    big.setBold(true);
    big.setPointSize(14);
    report::Band& title = addBand(report::BandType::Title, 50);
    title.add<report::Label>(QStringLiteral("QRLTitulo"), QRectF(0, 0, 0, 8), QStringLiteral("Orden de compras - Pedido"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title.element(QStringLiteral("QRLTitulo"))->setFont(big);
    title.add<report::Label>(QStringLiteral("QRLFecha"), QRectF(140, 10, 14, 5), QStringLiteral("Fecha:"));
    title.add<report::SysData>(QStringLiteral("QRSysFecha"), QRectF(154, 10, 36, 5), report::SysData::Kind::Date);
    title.add<report::Field>(QStringLiteral("QRDBNombre"), QRectF(0, 10, 130, 6), kCompany, QStringLiteral("NOMBRE"));
    title.add<report::Label>(QStringLiteral("QRLDomicilio"), QRectF(0, 17, 22, 5), QStringLiteral("Domicilio:"));
    title.add<report::Field>(QStringLiteral("QRDBDomicilio"), QRectF(22, 17, 110, 5), kCompany, QStringLiteral("DOMICILIO"));
    title.add<report::Label>(QStringLiteral("QRLTelefono"), QRectF(0, 23, 22, 5), QStringLiteral("Telefono:"));
    title.add<report::Field>(QStringLiteral("QRDBTelefonos"), QRectF(22, 23, 60, 5), kCompany, QStringLiteral("TELEFONOS"));
    title.add<report::Label>(QStringLiteral("QRLCuit"), QRectF(90, 23, 12, 5), QStringLiteral("CUIT:"));
    title.add<report::Field>(QStringLiteral("QRDBCuit"), QRectF(102, 23, 50, 5), kCompany, QStringLiteral("CUIT"));
    // This pair and the supplier column are kept as members because fill() shows one or the other.
    QRLProveedor = &title.add<report::Label>(QStringLiteral("QRLProveedor"), QRectF(0, 31, 22, 5), QStringLiteral("Proveedor:"));
    QRLNombrePro = &title.add<report::Label>(QStringLiteral("QRLNombrePro"), QRectF(22, 31, 120, 5));
    title.add<report::Label>(QStringLiteral("QRLCantidad"), QRectF(0, 42, 24, 5), QStringLiteral("CANTIDAD"));
    title.add<report::Label>(QStringLiteral("QRLCodFab"), QRectF(26, 42, 30, 5), QStringLiteral("COD. FAB."));
    title.add<report::Label>(QStringLiteral("QRLDescripcion"), QRectF(58, 42, 80, 5), QStringLiteral("DESCRIPCION"));
    QRLProveedorCol = &title.add<report::Label>(QStringLiteral("QRLProveedorCol"), QRectF(140, 42, 50, 5),
                                                QStringLiteral("PROVEEDOR"));

    // The x positions repeat those of the column heads at the bottom of the title (26, 58 and 140
    // mm), so a column has to be moved in both bands. The empty source name makes a field read the
    // detail source, not the company.
    report::Band& detail = addBand(report::BandType::Detail, 6);
    detail.add<report::Field>(QStringLiteral("QRDBDiferencia"), QRectF(0, 0, 22, 5), QString(), QStringLiteral("DIFERENCIA"),
                              report::Format::number(2)).setAlignment(Qt::AlignRight | Qt::AlignTop);
    detail.add<report::Field>(QStringLiteral("QRDBCodFab"), QRectF(26, 0, 30, 5), QString(), QStringLiteral("CODFAB"));
    detail.add<report::Field>(QStringLiteral("QRDBArticulo"), QRectF(58, 0, 80, 5), QString(), QStringLiteral("ARTICULO"));
    QRDBNombrePro = &detail.add<report::Field>(QStringLiteral("QRDBNombrePro"), QRectF(140, 0, 50, 5), QString(),
                                               QStringLiteral("NOMBREPRO"));
}

TrepMARCADOS::~TrepMARCADOS() = default;

// Works on copies, so later changes to the list do not alter a filled report. An inactive list
// gives no lines. The transaction is used only to read the company.
void TrepMARCADOS::fill(db::Transaction& transaction, const data::Dataset& list, bool oneSupplier)
{
    lines_->clear();
    for (int r = 0; list.active() && r < list.recordCount(); ++r) {
        QVariantList row;
        for (const QString& c : kLineColumns)
            row << list.valueAt(r, c);
        lines_->addRow(row);
    }
    company_->clear();
    // Takes the company with the lowest ID. When the table is empty, the source is left without a
    // row.
    db::Query q(transaction, QStringLiteral("select first 1 %1 from EMPRESAS order by ID").arg(kCompanyColumns.join(u',')));
    q.exec();
    if (q.next()) {
        QVariantList row;
        for (int i = 0; i < kCompanyColumns.size(); ++i)
            row << q.value(i);
        company_->addRow(row);
    }
    const bool any = list.active() && !list.isEmpty();
    // The first row's supplier can stand for the whole order only if the list holds one supplier,
    // which is why the name is hidden in the other layout.
    QRLNombrePro->setText(any ? list.valueAt(0, QStringLiteral("NOMBREPRO")).toString() : QString());
    // All four are set on each call, because the same report object may have printed the other
    // layout before.
    QRLProveedor->setVisible(oneSupplier);
    QRLNombrePro->setVisible(oneSupplier);
    QRLProveedorCol->setVisible(!oneSupplier);
    QRDBNombrePro->setVisible(!oneSupplier);
}

} // namespace backoffice
