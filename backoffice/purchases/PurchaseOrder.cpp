/*
 * Fills an editable order grid from two sources and stores it as one header with its lines. Typed
 * lines and those that propose reads from ARTICULOS both pass through addLine, so they share the
 * same rounding and column layout. As cells can be changed afterwards, reprice has to follow an
 * edit of quantity or cost to bring the amount up to date. save then describes the inserts in a
 * DocumentPlan and leaves running them to DocumentWriter.
 */
#include "PurchaseOrder.h"

#include "DocumentWriter.h"
#include "ReorderQuantity.h"
#include "numbers/Rounding.h"

namespace backoffice {

std::unique_ptr<DocumentLines> PurchaseOrder::makeLines(QObject* parent)
{
    using S = DocumentLines::Shown;
    // Of the 19 positions, 9 and 12 to 18 have no enum name and keep a default column.
    QVector<DocumentLines::Column> columns(ColumnCount);
    columns[Description] = {QStringLiteral("DESCRIPCION"), S::Text};
    columns[Quantity] = {QStringLiteral("CANT."), S::Quantity};
    columns[Cost] = {QStringLiteral("COSTO"), S::Amount};
    columns[Code] = {QStringLiteral("COD.FAB."), S::Text};
    columns[InternalTax] = {QStringLiteral("INTERNO"), S::Quantity};
    columns[Amount] = {QStringLiteral("TOTAL"), S::Decimals2};
    columns[ArticleId] = {QStringLiteral("Nº ART"), S::Whole};
    columns[AmountAgain] = {QStringLiteral("TOTAL"), S::Decimals2};
    columns[Barcode] = {QStringLiteral("COD. BARRA"), S::Text};
    columns[Vat] = {QStringLiteral("IVA"), S::Decimals2};
    columns[SupplierId] = {QStringLiteral("Nº PROV"), S::Text};
    // The predicate goes by the description alone: a row with an empty one fails it, whatever its
    // other cells hold.
    auto lines = std::make_unique<DocumentLines>(columns,
        [](const QAbstractItemModel& m, int row) { return !m.data(m.index(row, Description)).toString().isEmpty(); },
        parent);
    lines->setEditable(true);
    return lines;
}

int PurchaseOrder::addLine(DocumentLines& lines, int at, const OrderLineInput& line)
{
    const double amount = numbers::roundHalfAway(line.quantity * line.cost, 2);
    // The Vat cell gets 17.35 % of the rounded amount, so 200.00 gives 34.70. The supplier key
    // goes in as text to suit its text column, and save reads it back as text.
    return lines.insertLine(at, {
        {Description, line.description}, {Quantity, line.quantity}, {Cost, line.cost}, {Code, line.code},
        {InternalTax, 0.0}, {Amount, amount}, {ArticleId, double(line.articleId)}, {AmountAgain, amount},
        {Barcode, line.barcode}, {Vat, numbers::roundHalfAway(amount * 17.35 / 100, 2)},
        {SupplierId, QString::number(line.supplierId)},
    });
}

void PurchaseOrder::reprice(DocumentLines& lines, int row)
{
    const auto q = lines.number(row, Quantity);
    const auto c = lines.number(row, Cost);
    // If either cell holds no number the amount keeps its last value. Otherwise 4 at 2.50 puts
    // 10.00 into Amount, the column that total() sums.
    if (q && c)
        lines.setCell(row, Amount, numbers::roundHalfAway(*q * *c, 2));
}

int PurchaseOrder::propose(db::Transaction& transaction, DocumentLines& lines, int at, qint64 supplierId)
{
    // Both conditions must hold: the article belongs to this supplier and its PEDIR is "S".
    db::Query q(transaction, QStringLiteral("SELECT * FROM ARTICULOS WHERE CODPROV = :P AND PEDIR = :SI"));
    q.setParam(QStringLiteral("P"), supplierId);
    q.setParam(QStringLiteral("SI"), QStringLiteral("S"));
    q.exec();
    int added = 0;
    while (q.next()) {
        // Stock is worked out from three article fields: a CANT_INI of 10, a CANTC of 5 and a
        // CANTV of 12 leave 3. That figure and CANT_MIN decide the quantity proposed below.
        const double stock = q.asDouble(QStringLiteral("CANT_INI")) + q.asDouble(QStringLiteral("CANTC"))
            - q.asDouble(QStringLiteral("CANTV"));
        OrderLineInput line;
        line.articleId = q.asInt(QStringLiteral("ID"));
        line.description = q.asString(QStringLiteral("ARTICULO"));
        line.code = q.asString(QStringLiteral("CODFAB"));
        line.barcode = q.asString(QStringLiteral("BARCODE"));
        line.quantity = numbers::roundHalfAway(reorderQuantity(q.asDouble(QStringLiteral("CANT_MIN")), stock), 2);
        line.cost = numbers::roundHalfAway(q.asDouble(QStringLiteral("COSTO")), 2);
        line.supplierId = supplierId;
        const int row = addLine(lines, at, line);
        lines.setCell(row, Vat, QVariant()); // written for typed lines only
        // Starting at row 2, the articles land on rows 2, 3, 4 and so on; without the step each
        // would push the one before it down and reverse the order. A position outside the grid is
        // passed on as it is, leaving the placement to insertLine.
        if (at >= 0 && at <= lines.rowCount())
            at = row + 1; // the next proposal below this one, keeping the order returned
        ++added;
    }
    return added;
}

qint64 PurchaseOrder::save(db::Transaction& transaction, const DocumentLines& lines, const OrderHeader& h,
    const std::function<void()>& commit)
{
    DocumentPlan plan;
    // SupplierId is missing here because its cells hold text.
    plan.numericColumns = {Quantity, Cost, ArticleId};
    plan.headerSql = QStringLiteral(
        "insert into OCompras(Id, Idprov, Nombre, Condicion, Nrofac, Fechafac) "
        "values(:Id, :Idprov, :Nombre, :Condicion, :Nrofac, :Fechafac) returning ID");
    // The header is captured by reference, which is enough because the plan does not outlive this
    // call. The order stores no total; its header takes only supplier, condition, number and date.
    plan.bindHeader = [&](db::Query& q) {
        q.setParam(QStringLiteral("Id"), 0);
        q.setParam(QStringLiteral("Idprov"), h.supplierId);
        q.setParam(QStringLiteral("Nombre"), h.supplierName);
        q.setParam(QStringLiteral("Condicion"), h.condition);
        q.setParam(QStringLiteral("Nrofac"), h.number);
        q.setParam(QStringLiteral("Fechafac"), h.date);
    };
    plan.lineStatements = {
        {QStringLiteral("insert into DetOcompras(id, articulo, BARCODE, IDART, idOcompras, CodFab, cantidad, "
                        "costo, idpro) values(:Id, :art, :BAR, :IDA, :Idcom, :codf, :Cant, :costo, :IDP)"),
            [](db::Query& q, const DocumentLines& l, int r, qint64 key) {
                q.setParam(QStringLiteral("Id"), 0);
                q.setParam(QStringLiteral("art"), l.text(r, Description));
                q.setParam(QStringLiteral("BAR"), l.text(r, Barcode));
                q.setParam(QStringLiteral("IDA"), qint64(DocumentWriter::number(l, r, ArticleId)));
                // Every line carries the key of the order header, which must therefore exist
                // before the lines.
                q.setParam(QStringLiteral("Idcom"), key);
                q.setParam(QStringLiteral("codf"), l.text(r, Code));
                q.setParam(QStringLiteral("Cant"), DocumentWriter::number(l, r, Quantity));
                // Cost goes out as the cell holds it, without the rounding that
                // PurchaseInvoice::save applies. Proposed lines were already rounded in propose.
                q.setParam(QStringLiteral("costo"), DocumentWriter::number(l, r, Cost));
                q.setParam(QStringLiteral("IDP"), l.text(r, SupplierId));
            }},
    };
    return DocumentWriter::save(transaction, lines, plan, commit);
}

} // namespace backoffice
