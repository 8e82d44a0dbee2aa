#pragma once
// What "Exportar/Importar" does with its ten lists, without a window: the dataset each one exports as
// it stands, the table each one imports into, and the runs of the export writers and the importer on
// the data module's transaction.

#include "exchange/Column.h"
#include "exchange/ExportOptions.h"
#include "exchange/ImportOptions.h"
#include "exchange/Importer.h"
#include "exchange/Writer.h"

#include <QStringList>

namespace data {
class Dataset;
}

namespace backoffice {

class Tdm;

class ListExchange {
public:
    struct Source {
        QString name;   // as the radio group lists it
        QString table;  // the table its rows come from and go into
        bool importable;
    };
    static const std::vector<Source>& sources(); // in the radio group's order, "Artículos" first

    explicit ListExchange(Tdm& dm) : dm_(dm) {}

    // The dataset a source exports: the article window's table with its filter and order when that
    // window exists, else the data module's; opened when closed.
    data::Dataset& exportDataset(int source);
    std::vector<exchange::Column> offeredColumns(int source); // pictures left out
    // Writes the chosen fields; the clipboard format ignores the path. Throws ExchangeError, db::DbError.
    exchange::WriteResult exportList(int source, exchange::ExportOptions options, const QString& path);

    // Throws ExchangeError for the purchase queries, which are read only.
    void checkImportable(int source) const;
    std::vector<exchange::Column> importTargets(int source);
    // All or nothing; the rows stored are made durable with the data module's commit-retaining and
    // the lists re-read. Throws ExchangeError, db::DbError (nothing stored then either).
    exchange::ImportResult importFile(int source, const exchange::ImportOptions& options, const QString& path);

    static QString errorLogPath(); // "error.log" in the installation folder

private:
    data::Dataset* dataset(int source) const;
    Tdm& dm_;
};

} // namespace backoffice
