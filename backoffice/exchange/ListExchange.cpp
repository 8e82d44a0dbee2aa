/*
 * Ties each entry of a fixed source list to a dataset of the data module and to a table, and runs
 * exports and imports on that pair. The position in the list is the source number used throughout,
 * so the list and the switch that picks the dataset must keep the same order. An export reads rows
 * through the dataset, narrows them to the chosen fields and hands them to the format's writer. An
 * import bypasses the dataset and works on the table through an Importer; the open datasets are
 * refreshed afterwards.
 */
#include "ListExchange.h"

#include "Tdm.h"
#include "data/TableMeta.h"
#include "exchange/DatasetRowSource.h"
#include "exchange/ExchangeError.h"
#include "exchange/ExportFormats.h"
#include "exchange/FieldSelection.h"
#include "exchange/ReaderFactory.h"
#include "exchange/TableColumns.h"
#include "settings/WinPath.h"

namespace backoffice {

const std::vector<ListExchange::Source>& ListExchange::sources()
{
    // A source's index here is its number in dataset(): index 4, DETCOMPRAS, pairs with case 4,
    // IBQDetcompras. Inserting an entry in the middle shifts the later numbers, so the cases must
    // move with it.
    static const std::vector<Source> list{
        {QStringLiteral("Artículos"), QStringLiteral("ARTICULOS"), true},
        {QStringLiteral("Clientes"), QStringLiteral("CLIENTES"), true},
        {QStringLiteral("Detalle de facturación"), QStringLiteral("DETALLE"), true},
        {QStringLiteral("Cabecera de facturas"), QStringLiteral("FACTURAS"), true},
        {QStringLiteral("Detalle de compras"), QStringLiteral("DETCOMPRAS"), false},
        {QStringLiteral("Cabecera de compras"), QStringLiteral("COMPRAS"), false},
        {QStringLiteral("Marcas"), QStringLiteral("MARCAS"), true},
        {QStringLiteral("Proveedores"), QStringLiteral("PROVEED"), true},
        {QStringLiteral("Rubros"), QStringLiteral("RUBROS"), true},
        {QStringLiteral("Sub Rubros"), QStringLiteral("SUBRUBROS"), true},
    };
    return list;
}

QString ListExchange::errorLogPath()
{
    return settings::installFolder() + QStringLiteral("/error.log");
}

data::Dataset* ListExchange::dataset(int source) const
{
    switch (source) {
    case 0: return dm_.IBTAC_ART;
    case 1: return dm_.CLI;
    case 2: return dm_.Det;
    case 3: return dm_.Fac;
    case 4: return dm_.IBQDetcompras;
    case 5: return dm_.IBQcompras;
    case 6: return dm_.Tmarcas;
    case 7: return dm_.IBprov;
    case 8: return dm_.IBTrubros;
    case 9: return dm_.IBTSUBR1;
    // Also catches -1, which a button group reports when nothing is checked.
    default: throw exchange::ExchangeError(QStringLiteral("Elija una fuente de datos."));
    }
}

data::Dataset& ListExchange::exportDataset(int source)
{
    data::Dataset* d = dataset(source);
    if (source == 0)
        if (data::Dataset* window = dm_.windowTable(Tdm::WindowTable::Articles))
            d = window;
    // An open dataset is left as it is, so its current filter and order shape the export; a closed
    // one needs an active transaction before open().
    if (!d->active()) {
        dm_.startIfInactive();
        d->open();
    }
    return *d;
}

std::vector<exchange::Column> ListExchange::offeredColumns(int source)
{
    // Comes first because it throws on a bad source number, before sources() is indexed with it on
    // the next line.
    data::Dataset& d = exportDataset(source);
    exchange::DatasetRowSource rows(d, exchange::TableColumns::read(dm_.session().transaction(), sources()[size_t(source)].table));
    return exchange::FieldSelection::offered(rows);
}

exchange::WriteResult ListExchange::exportList(int source, exchange::ExportOptions options, const QString& path)
{
    // The format is looked up before the dataset, so an unknown one fails without opening
    // anything.
    auto writer = exchange::ExportFormats::writer(options.format);
    if (!writer)
        throw exchange::ExchangeError(QStringLiteral("El formato %1 no existe.").arg(options.format));
    data::Dataset& d = exportDataset(source);
    d.checkBrowseMode();
    const Source& s = sources()[size_t(source)];
    exchange::DatasetRowSource rows(d, exchange::TableColumns::read(dm_.session().transaction(), s.table));
    exchange::FieldSelection fields(rows, options.fields);
    if (fields.columns().empty())
        throw exchange::ExchangeError(QStringLiteral("Elija al menos un campo para exportar."));
    // options is the function's own copy, so the title and table name filled in here do not reach
    // the caller.
    if (options.title.isEmpty())
        options.title = s.name;
    options.tableName = s.table;
    return writer->write(fields, options, path);
}

void ListExchange::checkImportable(int source) const
{
    // The range test must precede the importable test, which indexes sources().
    if (source < 0 || source >= int(sources().size()))
        throw exchange::ExchangeError(QStringLiteral("Elija una fuente de datos."));
    if (!sources()[size_t(source)].importable)
        throw exchange::ExchangeError(QStringLiteral("\"%1\" es una consulta de solo lectura: no se puede importar en ella.")
                                          .arg(sources()[size_t(source)].name));
}

std::vector<exchange::Column> ListExchange::importTargets(int source)
{
    checkImportable(source);
    dm_.startIfInactive();
    db::Transaction& tr = dm_.session().transaction();
    const QString& table = sources()[size_t(source)].table;
    // This importer is only asked for its targets and never run, so it gets an empty key;
    // importFile passes the table's real one.
    return exchange::Importer(tr, table, exchange::TableColumns::read(tr, table), {}).targets();
}

exchange::ImportResult ListExchange::importFile(int source, const exchange::ImportOptions& options, const QString& path)
{
    checkImportable(source);
    dm_.startIfInactive();
    data::Dataset* target = dataset(source);
    target->checkBrowseMode();
    db::Transaction& tr = dm_.session().transaction();
    const QString& table = sources()[size_t(source)].table;
    exchange::Importer importer(tr, table, exchange::TableColumns::read(tr, table), data::TableMeta::read(tr, table).key);
    // The importer decides when to commit; retaining the transaction lets the data module's
    // datasets stay open across it.
    importer.setCommit([this] { dm_.commitRetaining(); });
    importer.check(options);
    auto reader = exchange::ReaderFactory::open(path, options);
    exchange::ImportResult result = importer.run(*reader, options, errorLogPath());
    if (result.stored()) {
        // The second entry is null except for articles with a window table. Null and closed
        // datasets are skipped.
        for (data::Dataset* d : {target, source == 0 ? dm_.windowTable(Tdm::WindowTable::Articles) : nullptr})
            if (d && d->active())
                d->refresh();
    }
    return result;
}

} // namespace backoffice
