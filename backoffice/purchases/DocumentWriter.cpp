/*
 * Writes a document's header and lines as one unit of work and then commits it. Number cells are
 * checked first, so a bad one throws before any SQL runs. The header's returned key is passed to
 * each line statement.
 */
#include "DocumentWriter.h"

#include "db/UnitRunner.h"

#include <memory>
#include <vector>

namespace backoffice {

qint64 DocumentWriter::save(db::Transaction& transaction, const DocumentLines& lines, const DocumentPlan& plan,
    const std::function<void()>& commit)
{
    if (const auto bad = lines.firstBadCell(plan.numericColumns))
        throw BadCellError(lines.badCellMessage(*bad));

    qint64 key = 0;
    db::UnitRunner runner(transaction);
    runner.run(QStringLiteral("DOCUMENTO"), [&] {
        db::Query header(transaction, plan.headerSql);
        plan.bindHeader(header);
        header.exec();
        key = header.value(0).toLongLong();
        std::vector<std::unique_ptr<db::Query>> statements;
        // One Query per statement is built here and reused for every line; its index matches
        // plan.lineStatements.
        for (const auto& s : plan.lineStatements)
            statements.push_back(std::make_unique<db::Query>(transaction, s.sql));
        for (int row = 0; row < lines.rowCount(); ++row) {
            if (!lines.isLine(row))
                continue;
            for (int i = 0; i < plan.lineStatements.size(); ++i) {
                plan.lineStatements[i].bind(*statements[size_t(i)], lines, row, key);
                statements[size_t(i)]->exec();
            }
        }
    });
    try {
        commit();
    } catch (...) {
        // A commit that fails must not leave the document to ride on a later one.
        transaction.rollbackRetaining();
        throw;
    }
    return key;
}

double DocumentWriter::number(const DocumentLines& lines, int row, int column)
{
    // For a line's cell in a column listed in numericColumns, the fallback 0 is not reached during
    // save.
    return lines.number(row, column).value_or(0);
}

} // namespace backoffice
