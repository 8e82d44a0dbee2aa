/*
 * Turns a reader's records into UPDATE and INSERT statements on one table. run first has check
 * prove the mapping, then builds the SQL once and, for each record, converts the cells, tries the
 * update and falls back to the insert as the mode allows. Refusals gather in the result while the
 * loop goes on, and whether that list is empty at the end decides between rolling back to the
 * savepoint and committing. Column names in the SQL come from the declared columns, not from the
 * mapping's spelling.
 */
#include "exchange/Importer.h"

#include "exchange/ExchangeError.h"
#include "exchange/ValueConverter.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <memory>

namespace exchange {

namespace {

const QString kSavepoint = QStringLiteral("EXCHANGE_IMPORT");

// The ID that rows of other tables point at (RUBROS.ID from ARTICULOS.CODRUB) but which is not the
// key: a file's value is kept, an empty or 0 one leaves it to the database.
bool isLinkId(const QString& column, const QStringList& key)
{
    return column == QLatin1String("ID") && !key.contains(column);
}

} // namespace

// The transaction is held by reference and must outlive the importer.
Importer::Importer(db::Transaction& transaction, QString table, std::vector<Column> columns, QStringList key)
    : tr_(transaction), table_(std::move(table)), columns_(std::move(columns)), key_(std::move(key)),
      commit_([this] { tr_.commitRetaining(); })
{
}

const Column* Importer::column(const QString& name) const
{
    // Case is ignored here, but the later tests against key_ are exact, so the key has to be
    // spelled as the columns are declared.
    for (const Column& c : columns_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

std::vector<Column> Importer::targets() const
{
    std::vector<Column> out;
    for (const Column& c : columns_)
        if (!c.computed && c.kind != ValueKind::Blob)
            out.push_back(c);
    return out;
}

void Importer::check(const ImportOptions& options) const
{
    if (options.mapping.empty())
        throw ExchangeError(QStringLiteral("Elija qué columnas del archivo van a qué campos."));
    // Holds the declared names, so a mapping to both "nombre" and "NOMBRE" counts as the same
    // field chosen twice.
    QSet<QString> seen;
    for (const ImportMapping& m : options.mapping) {
        const Column* c = column(m.target);
        if (!c)
            throw ExchangeError(QStringLiteral("La tabla %1 no tiene el campo %2.").arg(table_, m.target));
        if (c->computed || c->kind == ValueKind::Blob)
            throw ExchangeError(QStringLiteral("El campo %1 es calculado por la base de datos: no se puede importar.").arg(c->name));
        if (m.source < 0 || m.source >= Reader::kMaxCells)
            throw ExchangeError(QStringLiteral("La columna del archivo para %1 no es válida.").arg(c->name));
        if (seen.contains(c->name))
            throw ExchangeError(QStringLiteral("El campo %1 está elegido dos veces.").arg(c->name));
        seen.insert(c->name);
    }
    // Rows are matched on the whole key; with one part unmapped, the WHERE clause could hit rows
    // other than the one meant.
    if (options.mode != ImportMode::Insert) {
        if (key_.isEmpty())
            throw ExchangeError(QStringLiteral("La tabla %1 no tiene clave: solo se puede insertar.").arg(table_));
        for (const QString& k : key_)
            if (!seen.contains(k))
                throw ExchangeError(QStringLiteral("Para actualizar hay que elegir la columna del campo clave %1.").arg(k));
    }
    // Every key column is known to be in seen by now, so equal sizes mean that only the key was
    // mapped and SET would have nothing to write.
    if (options.mode == ImportMode::Update && seen.size() == key_.size())
        throw ExchangeError(QStringLiteral("Elija al menos un campo además de la clave para actualizar."));
}

ImportResult Importer::run(Reader& reader, const ImportOptions& options, const QString& logPath)
{
    check(options);
    // Runs parallel to options.mapping, as values does below: index i is the same field in all
    // three. The pointers lead into columns_, which must not change during the run.
    std::vector<const Column*> mapped;
    QStringList names;
    for (const ImportMapping& m : options.mapping) {
        mapped.push_back(column(m.target));
        names << mapped.back()->name;
    }
    QStringList sets, wheres, params;
    for (const QString& n : names) {
        params << u':' + n;
        if (key_.contains(n))
            wheres << QStringLiteral("%1 = :%1").arg(n);
        else if (isLinkId(n, key_))
            sets << QStringLiteral("%1 = COALESCE(NULLIF(:%1, 0), %1)").arg(n);
        else
            sets << QStringLiteral("%1 = :%1").arg(n);
    }
    tr_.start();
    // Marks the point to return to, so that undoing an import leaves alone what the transaction
    // did before it.
    tr_.savepoint(kSavepoint);
    std::unique_ptr<db::Query> update, insert;
    if (options.mode != ImportMode::Insert)
        update = std::make_unique<db::Query>(tr_, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                      .arg(table_, sets.join(QLatin1String(", ")), wheres.join(QLatin1String(" AND "))));
    if (options.mode != ImportMode::Update)
        insert = std::make_unique<db::Query>(tr_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(table_, names.join(QLatin1String(", ")), params.join(QLatin1String(", "))));

    const ValueConverter converter(options, reader.canonical());
    ImportResult result;
    QVariantList cells;
    QVector<QVariant> values(qsizetype(mapped.size()));
    try {
        qint64 read = 0;
        while (reader.next(cells)) {
            // Counts records taken from the reader, blank ones included: with skipRows at 1, the
            // first is passed over and the second is the first to be imported.
            if (++read <= options.skipRows)
                continue;
            // A record is blank when its cells are all null or empty strings; a 0 or a text of
            // spaces is enough to make it count.
            bool blank = true;
            for (const QVariant& c : cells)
                if (!c.isNull() && !(c.typeId() == QMetaType::QString && c.toString().isEmpty()))
                    blank = false;
            if (blank)
                continue;
            const qint64 row = reader.rowNumber();
            bool ok = true;
            // Goes on after a cell that fails, so one record can add several lines to the log. A
            // record too short for the mapping yields an invalid QVariant for the absent cell.
            for (size_t i = 0; i < mapped.size(); ++i) {
                QString reason;
                if (!converter.convert(cells.value(options.mapping[i].source), *mapped[i], values[qsizetype(i)], reason)) {
                    result.refused << QStringLiteral("Fila %1: %2: %3").arg(row).arg(mapped[i]->name, reason);
                    ok = false;
                }
            }
            if (!ok)
                continue;
            // In SQL, a comparison with NULL is never true, so the update could not match; the
            // record goes straight to the insert, or is refused in Update mode.
            bool keyNull = false;
            for (size_t i = 0; i < mapped.size(); ++i)
                if (key_.contains(mapped[i]->name) && values[qsizetype(i)].isNull())
                    keyNull = true;
            try {
                bool matched = false;
                if (update && !keyNull) {
                    for (size_t i = 0; i < mapped.size(); ++i)
                        update->setParam(mapped[i]->name, values[qsizetype(i)]);
                    update->exec();
                    // Counts one update per record, however many rows the statement touched.
                    matched = update->rowsAffected() > 0;
                }
                if (matched) {
                    ++result.updated;
                } else if (insert) {
                    for (size_t i = 0; i < mapped.size(); ++i) {
                        QVariant v = values[qsizetype(i)];
                        // On insert there is no stored ID to fall back on, so 0 is bound as NULL.
                        if (isLinkId(mapped[i]->name, key_) && !v.isNull() && v.toLongLong() == 0)
                            v = QVariant();
                        insert->setParam(mapped[i]->name, v);
                    }
                    insert->exec();
                    ++result.inserted;
                } else {
                    // Reached only in Update mode, the one mode that prepares no insert.
                    result.refused << QStringLiteral("Fila %1: %2: no hay un registro con esa clave").arg(row).arg(key_.join(u','));
                }
            } catch (const db::DbError& e) {
                // The failed statement undid itself; the savepoint still holds the rows before it.
                const QString field = e.constraintName().isEmpty() ? QStringLiteral("registro") : e.constraintName();
                // simplified folds the line breaks of a database message into blanks, which keeps
                // the refusal on one line of the log.
                result.refused << QStringLiteral("Fila %1: %2: %3").arg(row).arg(field, e.message().simplified());
            }
        }
    } catch (...) {
        // Reader failures and other errors not caught per row end the run here: the rows so far
        // are undone and the caller gets the exception instead of a result.
        update.reset();
        insert.reset();
        tr_.rollbackToSavepoint(kSavepoint);
        throw;
    }
    update.reset();
    insert.reset();
    // One refusal among 200 records undoes the other 199 as well; the counts go back to 0 because
    // none of those rows remain stored.
    if (!result.refused.isEmpty()) {
        tr_.rollbackToSavepoint(kSavepoint);
        result.inserted = result.updated = 0;
        result.logPath = logPath;
        // QSaveFile puts the log in place only at its commit, so a half-written one never replaces
        // an earlier log.
        QSaveFile log(logPath);
        if (log.open(QIODevice::WriteOnly)) {
            log.write((result.refused.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
            log.commit();
        }
        return result;
    }
    tr_.releaseSavepoint(kSavepoint);
    commit_();
    return result;
}

} // namespace exchange
