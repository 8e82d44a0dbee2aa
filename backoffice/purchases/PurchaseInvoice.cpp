/*
 * Lays out the invoice grid, turns the window's input into grid rows and describes the SQL that
 * stores them. Rows enter through addLine, and save reads them back by the same Column positions,
 * so the enum ties the three steps together. save runs no statement itself: it fills a
 * DocumentPlan with one header insert and two line inserts and gives it to DocumentWriter. Nothing
 * is kept between calls; the grid holds the state.
 */
#include "PurchaseInvoice.h"

#include "DocumentWriter.h"
#include "TForm2.h"
#include "numbers/Rounding.h"

namespace backoffice {

std::unique_ptr<DocumentLines> PurchaseInvoice::makeLines(QObject* parent)
{
    using S = DocumentLines::Shown;
    // The vector is sized first and filled by enum position, so the order of the assignments does
    // not matter. Positions 8 and 9 have no enum name and keep a default column.
    QVector<DocumentLines::Column> columns(ColumnCount);
    columns[Description] = {QStringLiteral("DESCRIPCION"), S::Text};
    columns[Quantity] = {QStringLiteral("CANTIDAD"), S::Quantity};
    columns[Cost] = {QStringLiteral("PRECIO"), S::Amount};
    columns[Vat] = {QStringLiteral("IVA"), S::Quantity};
    columns[InternalTax] = {QStringLiteral("INTERNO"), S::Quantity};
    columns[Amount] = {QStringLiteral("TOTAL"), S::Amount};
    columns[Code] = {QStringLiteral("COD. FAB"), S::Text};
    columns[AmountAgain] = {QStringLiteral("TOTAL"), S::Amount};
    columns[ArticleId] = {QStringLiteral("Nº ART"), S::Whole};
    columns[SupplierId] = {QStringLiteral("Nº PROV"), S::Whole};
    columns[SalePrice] = {QStringLiteral("P. VENTA"), S::Amount};
    columns[SupplierName] = {QStringLiteral("PROVEEDOR"), S::Text};
    columns[Margin] = {QStringLiteral("MARGEN"), S::Quantity};
    return std::make_unique<DocumentLines>(columns, &TForm2::FilaConArticulo, parent);
}

int PurchaseInvoice::addLine(DocumentLines& lines, int at, const InvoiceLineInput& line, bool depositMode)
{
    // Each line is rounded by itself, so the invoice total is a sum of amounts already in cents:
    // 1.5 at 3.337 is 5.0055 and goes in as 5.01.
    const double amount = numbers::roundHalfAway(line.quantity * line.cost, 2);
    // With a current price of 80, a given price of 95 yields 95; a given price of 0, or deposit
    // mode, yields 80.
    const double price = (depositMode || line.salePrice == 0) ? line.currentPrice : line.salePrice;
    // Text that parses is kept as a number and other text stays in the cell as typed. The margin
    // below follows the same rule, and save lists both columns as numeric.
    QVariant vat = line.vatRate;
    if (const auto n = numbers::parseNumber(line.vatRate))
        vat = *n;
    QVariant margin = line.margin;
    if (const auto n = numbers::parseNumber(line.margin))
        margin = *n;
    // The amount fills both TOTAL columns, though total() sums only the first. The two keys go in
    // as doubles, which hold whole numbers exactly up to 2^53, and save turns them back into
    // qint64.
    return lines.insertLine(at, {
        {Description, line.description}, {Quantity, line.quantity}, {Cost, line.cost}, {Vat, vat},
        {InternalTax, 0.0}, {Amount, amount}, {Code, line.code}, {AmountAgain, amount},
        {ArticleId, double(line.articleId)}, {SupplierId, double(line.supplierId)}, {SalePrice, price},
        {SupplierName, line.supplierName}, {Margin, margin},
    });
}

qint64 PurchaseInvoice::save(db::Transaction& transaction, const DocumentLines& lines, const InvoiceHeader& h,
    const QDate& today, const std::function<void()>& commit)
{
    // Taken from the Amount cells, not worked out again from quantity and cost, so the stored
    // TOTAL is the sum of the line amounts in the grid.
    const double total = PurchaseInvoice::total(lines);
    DocumentPlan plan;
    // The two amount columns are left out; neither line statement below reads them.
    plan.numericColumns = {Quantity, Cost, Vat, InternalTax, ArticleId, SupplierId, SalePrice, Margin};
    plan.headerSql = QStringLiteral(
        "insert into Compras(Id, Idprov, Condicion, Tipofac, Nrofac, Nrofac1, Nrofac2, Nroremito, Fechafac, "
        "partidanro, NOMBREPRO, TOTAL, ESTADO) values(:Id, :Idprov, :Condicion, :Tipofac, :Nrofac, :Nrofac1, "
        ":Nrofac2, :Nroremito, :Fechafac, :partida, :NOMBRE, :TOT, :E) returning ID");
    // The lambdas hold references to total, the header and today. That works because the plan is
    // used and dropped before this function returns, so it must not be kept for later.
    plan.bindHeader = [&](db::Query& q) {
        // The row is sent with 0 as its Id, and "returning ID" reports the key it was stored
        // under.
        q.setParam(QStringLiteral("Id"), 0);
        q.setParam(QStringLiteral("Idprov"), h.supplierId);
        q.setParam(QStringLiteral("Condicion"), h.condition);
        q.setParam(QStringLiteral("Tipofac"), h.letter);
        q.setParam(QStringLiteral("Nrofac"), h.number);
        q.setParam(QStringLiteral("Nrofac1"), h.number1);
        q.setParam(QStringLiteral("Nrofac2"), h.number2);
        q.setParam(QStringLiteral("Nroremito"), h.deliveryNote);
        q.setParam(QStringLiteral("Fechafac"), h.date);
        q.setParam(QStringLiteral("partida"), 0);
        q.setParam(QStringLiteral("NOMBRE"), h.supplierName);
        q.setParam(QStringLiteral("TOT"), total);
        // Only the first letter is stored, so PAGADO becomes "P", one of the two letters that
        // SupplierPayments::switchState writes.
        q.setParam(QStringLiteral("E"), h.state.left(1));
    };
    auto num = [](const DocumentLines& l, int r, int c) { return DocumentWriter::number(l, r, c); };
    plan.lineStatements = {
        {QStringLiteral("insert into Detcompras(id, idcompras, idart, ARTICULO, cantidad, costo, prun, LISTA2, "
                        "LISTA3, iva, interno, fecha, nombrepro, CodFab, MARGEN) values(:Id, :Idcom, :ida, :ART, "
                        ":Cant, :Pru, :prven, :L2, :L3, :Iva, :Imp, :fe, :pro, :cfab, :MAR)"),
            [&, num](db::Query& q, const DocumentLines& l, int r, qint64 key) {
                q.setParam(QStringLiteral("Id"), 0);
                // Links the line to its header through the key passed in, so the header has to be
                // inserted first.
                q.setParam(QStringLiteral("Idcom"), key);
                q.setParam(QStringLiteral("ida"), qint64(num(l, r, ArticleId)));
                q.setParam(QStringLiteral("ART"), l.text(r, Description));
                q.setParam(QStringLiteral("Cant"), num(l, r, Quantity));
                // Cost is rounded the same way here and in the REF insert below, so both tables
                // receive the same figure for a line.
                q.setParam(QStringLiteral("Pru"), numbers::roundHalfAway(num(l, r, Cost), 2));
                q.setParam(QStringLiteral("prven"), numbers::roundHalfAway(num(l, r, SalePrice), 2));
                // This document has no value for LISTA2 and LISTA3, so an empty variant is bound
                // to each.
                q.setParam(QStringLiteral("L2"), QVariant());
                q.setParam(QStringLiteral("L3"), QVariant());
                q.setParam(QStringLiteral("Iva"), num(l, r, Vat));
                q.setParam(QStringLiteral("Imp"), num(l, r, InternalTax));
                q.setParam(QStringLiteral("fe"), today);
                q.setParam(QStringLiteral("pro"), l.text(r, SupplierName));
                q.setParam(QStringLiteral("cfab"), l.text(r, Code));
                q.setParam(QStringLiteral("MAR"), num(l, r, Margin));
            }},
        {QStringLiteral("insert into REF(ID, IDART, REFPROID, COSTO, CODFAB, FECHA, NOMBRE) "
                        "values(:Id, :ida, :idpro, :Costo, :codf, :fe, :provee)"),
            [&, num](db::Query& q, const DocumentLines& l, int r, qint64) {
                // The invoice key is not used here: a REF row records article, supplier, cost and
                // date without naming the invoice. StoredPurchases::deleteInvoice accordingly
                // issues no delete on REF.
                q.setParam(QStringLiteral("Id"), 0);
                q.setParam(QStringLiteral("ida"), qint64(num(l, r, ArticleId)));
                q.setParam(QStringLiteral("idpro"), qint64(num(l, r, SupplierId)));
                q.setParam(QStringLiteral("Costo"), numbers::roundHalfAway(num(l, r, Cost), 2));
                q.setParam(QStringLiteral("codf"), l.text(r, Code));
                q.setParam(QStringLiteral("fe"), today);
                q.setParam(QStringLiteral("provee"), l.text(r, SupplierName));
            }},
    };
    // The commit comes from the caller and is passed on with the plan, so this class never ends
    // the transaction by itself.
    return DocumentWriter::save(transaction, lines, plan, commit);
}

} // namespace backoffice
