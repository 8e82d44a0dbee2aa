#pragma once
// Stores a document (a header and its lines) all or nothing: every line's numbers are checked before
// anything is written; then, under one savepoint, the header by INSERT ... RETURNING ID and each line's
// statements under that key, and the document's commit. Any failure undoes the document whole and is
// thrown on; the lines in the grid are left as they were, so the user can mend them and save again.

#include "DocumentLines.h"
#include "db/Database.h"

#include <functional>
#include <stdexcept>

namespace backoffice {

// A cell that holds no number: nothing was written.
class BadCellError : public std::runtime_error {
public:
    explicit BadCellError(QString message)
        : std::runtime_error(message.toStdString())
        , message_(std::move(message))
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

struct DocumentPlan {
    QString headerSql; // an INSERT ... RETURNING ID
    std::function<void(db::Query&)> bindHeader;
    struct LineStatement {
        QString sql;
        std::function<void(db::Query&, const DocumentLines&, int row, qint64 key)> bind;
    };
    QVector<LineStatement> lineStatements; // run in this order for every line
    QVector<int> numericColumns;           // checked before anything is written
};

class DocumentWriter {
public:
    // Returns the new header's key. Throws BadCellError before writing, db::DbError after undoing.
    static qint64 save(db::Transaction& transaction, const DocumentLines& lines, const DocumentPlan& plan,
        const std::function<void()>& commit);
    // A line cell read for a statement: checked before the write, so it is a number here.
    static double number(const DocumentLines& lines, int row, int column);
};

} // namespace backoffice
