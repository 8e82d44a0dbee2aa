/*
 * Turns what the budget window collects into grid lines and stores them. Each line carries its
 * rounded figures in a fixed set of columns, and save() later reads the stored values back from
 * those cells by column index, so the column numbers tie the two halves together. The caller
 * supplies the transaction and the commit step. Storing goes through DocumentWriter with a plan of
 * statements built here, while deleting runs its own two statements.
 */
#include "Budget.h"

#include "DocumentWriter.h"
#include "db/UnitRunner.h"
#include "numbers/Rounding.h"

#include <QLocale>

namespace backoffice {

// Columns are placed by their enum index, which is also their position in the grid, so renumbering
// the enum moves what the user sees. The predicate passed last holds for rows whose ArticleId cell
// has text.
std::unique_ptr<DocumentLines> Budget::makeLines(QObject* parent)
{
    using S = DocumentLines::Shown;
    QVector<DocumentLines::Column> columns(ColumnCount);
    columns[Description] = {QStringLiteral("DESCRIPCION"), S::Text};
    columns[Quantity] = {QStringLiteral("CANTIDAD"), S::Quantity};
    columns[Price] = {QStringLiteral("PRECIO"), S::Amount};
    columns[Vat] = {QStringLiteral("IVA"), S::Decimals2};
    columns[Zero] = {QString(), S::Text};
    columns[Amount] = {QStringLiteral("TOTAL"), S::Decimals2};
    columns[Code] = {QStringLiteral("CODFAB"), S::Text};
    columns[AmountAgain] = {QStringLiteral("TOTAL"), S::Decimals2};
    columns[Customer] = {QStringLiteral("CLIENTE"), S::Text};
    columns[Date] = {QStringLiteral("FECHA"), S::Text};
    columns[ArticleId] = {QStringLiteral("Nº ART"), S::Whole};
    columns[SupplierId] = {QStringLiteral("Nº PROV"), S::Whole};
    columns[PriceAgain] = {QStringLiteral("PRECIO"), S::Decimals2};
    return std::make_unique<DocumentLines>(columns,
        [](const QAbstractItemModel& m, int row) { return !m.data(m.index(row, ArticleId)).toString().isEmpty(); },
        parent);
}

int Budget::addLine(DocumentLines& lines, int at, const BudgetLineInput& line)
{
    // The price is rounded before it is multiplied, so the amount agrees with the price on show: 3
    // at 3.456 becomes 3.46 and then 10.38, where the unrounded price would give 10.37. The Vat
    // cell starts from the same rounded price: 10.38 * 17.35 / 100 gives 1.80.
    const double price = numbers::roundHalfAway(line.price, 2);
    const double amount = numbers::roundHalfAway(line.quantity * price, 2);
    // Ids go into the cells as doubles, which hold whole numbers exactly up to 2^53; save() casts
    // them back to qint64.
    return lines.insertLine(at, {
        {Description, line.description}, {Quantity, line.quantity}, {Price, price},
        {Vat, numbers::roundHalfAway(line.quantity * price * 17.35 / 100, 2)}, {Zero, QStringLiteral("0")},
        {Amount, amount}, {Code, line.code}, {AmountAgain, amount}, {Customer, line.customerName},
        {Date, line.today.toString(QStringLiteral("dd/MM/yyyy"))}, {ArticleId, double(line.articleId)},
        {SupplierId, double(line.supplierId)}, {PriceAgain, price},
    });
}

double Budget::listPrice(int list, double prun, double prun2, double prun3, double current)
{
    // A list outside 1 to 3, such as the 0 the window passes when there is no customer, falls
    // through to the price already on offer.
    switch (list) {
    case 1: return prun;
    case 2: return prun2;
    case 3: return prun3;
    default: return current;
    }
}

qint64 Budget::save(db::Transaction& transaction, const DocumentLines& lines, const BudgetHeader& h,
    const std::function<void()>& commit)
{
    // Parsed before the plan is built, so a bad number stops the save with nothing written. The
    // default "0000000" reads as 0; an empty box is refused.
    bool numeric = false;
    const double number = QLocale::c().toDouble(h.number.trimmed(), &numeric);
    if (!numeric)
        throw BadCellError(QStringLiteral("El \"Nº PRESUPUESTO\" debe ser un número: \"%1\". No se guardó nada.").arg(h.number));

    DocumentPlan plan;
    // SupplierId is left out because no statement below writes it.
    plan.numericColumns = {Quantity, Price, Vat, ArticleId};
    // The row goes in with Id 0, and "returning ID" hands back the id it really has; the detail
    // rows need it for idminifac.
    plan.headerSql = QStringLiteral("insert into MiniFac(Id, Nombrecli, doccli, Nro, Fecha, TOTAL) "
                                    "values(:Id, :Nom, :doc, :Nro, :Fech, :TOT) returning ID");
    // Captures by reference, so the plan must be used up before this method returns, as the call
    // at the end does.
    plan.bindHeader = [&](db::Query& q) {
        q.setParam(QStringLiteral("Id"), 0);
        q.setParam(QStringLiteral("Nom"), h.customerName);
        q.setParam(QStringLiteral("doc"), h.document);
        q.setParam(QStringLiteral("Nro"), number);
        q.setParam(QStringLiteral("Fech"), h.date);
        q.setParam(QStringLiteral("TOT"), h.total);
    };
    // A copy for the line statement: each detail row gets the header's date, not the text in its
    // own Date cell.
    const QDate today = h.date;
    plan.lineStatements.push_back(
        {QStringLiteral("insert into MiniDet(id, idminifac, idart, Articulo, cantidad, prun, iva, CODFAB, NOMBRECLI, FECHA) "
                        "values(:Id, :idm, :Idarti, :Art, :Cant, :Pru, :Iva, :CODF, :NOMB, :FEC)"),
            [today](db::Query& q, const DocumentLines& l, int r, qint64 key) {
                q.setParam(QStringLiteral("Id"), 0);
                q.setParam(QStringLiteral("idm"), key);
                q.setParam(QStringLiteral("Idarti"), qint64(DocumentWriter::number(l, r, ArticleId)));
                q.setParam(QStringLiteral("Art"), l.text(r, Description));
                q.setParam(QStringLiteral("Cant"), DocumentWriter::number(l, r, Quantity));
                q.setParam(QStringLiteral("Pru"), DocumentWriter::number(l, r, PriceAgain));
                q.setParam(QStringLiteral("Iva"), DocumentWriter::number(l, r, Vat));
                q.setParam(QStringLiteral("CODF"), l.text(r, Code));
                q.setParam(QStringLiteral("NOMB"), l.text(r, Customer));
                q.setParam(QStringLiteral("FEC"), today);
            }});
    // Runs per line, so an article on two lines is raised twice: an empty CantV with quantities 2
    // and 3 ends at 5.
    if (h.bookStock)
        // An article never sold has an empty CANTV: it counts as 0.
        plan.lineStatements.push_back({QStringLiteral("update Articulos set CantV = coalesce(CantV, 0) + :Cant where ID = :CodArt"),
            [](db::Query& q, const DocumentLines& l, int r, qint64) {
                q.setParam(QStringLiteral("Cant"), DocumentWriter::number(l, r, Quantity));
                q.setParam(QStringLiteral("CodArt"), qint64(DocumentWriter::number(l, r, ArticleId)));
            }});
    return DocumentWriter::save(transaction, lines, plan, commit);
}

void Budget::deleteAll(db::Transaction& transaction, const std::function<void()>& commit)
{
    db::UnitRunner runner(transaction);
    // Detail rows go first because they point to their budget through idminifac.
    runner.run(QStringLiteral("PRESUPUESTOS"), [&] {
        db::Query(transaction, QStringLiteral("delete from MINIDET")).exec();
        db::Query(transaction, QStringLiteral("delete from MINIFAC")).exec();
    });
    try {
        // The commit stands outside the runner, so its failure needs an undo of its own: the
        // deletions are rolled back and the error goes on to the caller.
        commit();
    } catch (...) {
        transaction.rollbackRetaining();
        throw;
    }
}

} // namespace backoffice
