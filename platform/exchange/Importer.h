#pragma once
// Imports a file's records into one table, all or nothing: every row runs under one savepoint of the
// program's transaction; a refused row (a value that does not convert, a row the database refuses) is
// logged as "Fila N: campo: motivo" and the run goes on, so that the log lists them all; then, with any
// refused row, everything is undone and the log written, else the rows are made durable at once.

#include "db/Database.h"
#include "exchange/Column.h"
#include "exchange/ImportOptions.h"
#include "exchange/Reader.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace exchange {

struct ImportResult {
    qint64 inserted = 0;
    qint64 updated = 0;
    QStringList refused; // "Fila N: campo: motivo", in file order
    QString logPath;     // written when a row was refused
    bool stored() const { return refused.isEmpty(); }
};

class Importer {
public:
    // columns: the table's declared columns; key: the columns a row is matched on.
    Importer(db::Transaction& transaction, QString table, std::vector<Column> columns, QStringList key);
    // Made durable with this once every row went in; commit-retaining by default.
    void setCommit(std::function<void()> commit) { commit_ = std::move(commit); }

    // Checks the mapping before any record is read. Throws ExchangeError.
    void check(const ImportOptions& options) const;
    // Throws ExchangeError for a mapping that cannot work or a file that cannot be read (nothing stored).
    ImportResult run(Reader& reader, const ImportOptions& options, const QString& logPath);

    const std::vector<Column>& columns() const { return columns_; }
    // The columns an import may write: not computed, not pictures.
    std::vector<Column> targets() const;

private:
    const Column* column(const QString& name) const;
    db::Transaction& tr_;
    QString table_;
    std::vector<Column> columns_;
    QStringList key_;
    std::function<void()> commit_;
};

} // namespace exchange
