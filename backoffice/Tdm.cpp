/*
 * Holds the program's shared datasets with their data sources and runs the transactions they work
 * in. The constructor creates each dataset through addTable or addQuery, which also record it by
 * name and give it a data source, then adds computed fields and row events; it opens no table.
 * Opening is left to AbrirTablas, which walks tableOpenOrder, or to callers such as the login.
 * Commits go through the one session the datasets are bound to, so each covers the pending work of
 * them all. The host database and the connection dialog must outlive the module.
 */
#include "Tdm.h"

#include "connection/TIBDatabaseEditForm.h"

namespace backoffice {

namespace {
// The module the rest of the program reaches through dm(). setDm takes no ownership, and the
// destructor clears the pointer only if it still names the module being destroyed.
Tdm* theDm = nullptr;

// Line amount shared by three queries: CANTIDAD 3 and PRUN 2.5 give 7.5. Nothing is rounded here.
QVariant subtotal(const data::RowRef& r)
{
    return r.asDouble(QStringLiteral("CANTIDAD")) * r.asDouble(QStringLiteral("PRUN"));
}
} // namespace

Tdm* dm() { return theDm; }
void setDm(Tdm* module) { theDm = module; }

// The session gets its transaction through a function that gives null while the host is not
// connected, so the module can be built before the database is opened. The function keeps a
// reference to the host.
Tdm::Tdm(connection::HostDatabase& host, connection::TIBDatabaseEditForm& dialog, QObject* parent)
    : QObject(parent)
    , DB(host)
    , connectionDialog(dialog)
    , session_([&host]() -> db::Transaction* { return host.connected() ? &host.transaction() : nullptr; })
{
    setObjectName(QStringLiteral("dm"));
    Fac = addTable(QStringLiteral("Fac"), QStringLiteral("FACTURAS"));
    Det = addTable(QStringLiteral("Det"), QStringLiteral("DETALLE"));
    QArt = addQuery(QStringLiteral("QArt"), {QStringLiteral("select * from articulos order by articulo;")});
    IBcajero = addTable(QStringLiteral("IBcajero"), QStringLiteral("CAJEROS"));
    IBQFac = addQuery(QStringLiteral("IBQFac"), {QStringLiteral("select * from FACTURAS order by nro")});
    IBQFac->setWriteTable(QStringLiteral("FACTURAS"), data::WriteMatch::ByAllColumns);
    IBQDet = addQuery(QStringLiteral("IBQDet"), {QStringLiteral("select * FROM DETALLE")});
    IBQDet->setWriteTable(QStringLiteral("DETALLE"), data::WriteMatch::ByAllColumns);
    // The third argument names the index fields; tables added without it get none set.
    IBprov = addTable(QStringLiteral("IBprov"), QStringLiteral("PROVEED"), QStringLiteral("NOMBRE"));
    IBQcompras = addQuery(QStringLiteral("IBQcompras"), {QStringLiteral("select * from COMPRAS")});
    IBQDetcompras = addQuery(QStringLiteral("IBQDetcompras"), {QStringLiteral("select * from DETCOMPRAS")});
    IBQAREP = addQuery(QStringLiteral("IBQAREP"), {QStringLiteral("select * from ARTICULOS"), QStringLiteral("order by rubro")});
    IBQclientes = addQuery(QStringLiteral("IBQclientes"), {QStringLiteral("select * from CLIENTES Order by nombre")});
    IBTrubros = addTable(QStringLiteral("IBTrubros"), QStringLiteral("RUBROS"), QStringLiteral("RUBRO"));
    IBTrefa = addTable(QStringLiteral("IBTrefa"), QStringLiteral("REF"), QStringLiteral("COSTO"));
    IBQrub = addQuery(QStringLiteral("IBQrub"), {QStringLiteral("select * from RUBROS"), QStringLiteral("Order by rubro")});
    IBQPRO = addQuery(QStringLiteral("IBQPRO"), {QStringLiteral("select * from PROVEED")});
    IBTAC_ART = addTable(QStringLiteral("IBTAC_ART"), QStringLiteral("ARTICULOS"), QStringLiteral("CODFAB"));
    CLI = addTable(QStringLiteral("CLI"), QStringLiteral("CLIENTES"), QStringLiteral("NOMBRE"));
    Tmarcas = addTable(QStringLiteral("Tmarcas"), QStringLiteral("MARCAS"), QStringLiteral("MARCA"));
    IBTEmpre = addTable(QStringLiteral("IBTEmpre"), QStringLiteral("EMPRESAS"));
    IBOcompras = addTable(QStringLiteral("IBOcompras"), QStringLiteral("OCOMPRAS"));
    IBDetOcompras = addTable(QStringLiteral("IBDetOcompras"), QStringLiteral("DETOCOMPRAS"));
    IBQOcompras = addQuery(QStringLiteral("IBQOcompras"), {QStringLiteral("select * from OCOMPRAS")});
    // The order window replaces this with one order's lines.
    IBQDetOcompras = addQuery(QStringLiteral("IBQDetOcompras"), {QStringLiteral(
        "SELECT ARTICULOS.ID,  DETOCOMPRAS.IDART,  DETOCOMPRAS.ID,  DETOCOMPRAS.IDOCOMPRAS,  DETOCOMPRAS.BARCODE,  "
        "DETOCOMPRAS.IDPRO,DETOCOMPRAS.ARTICULO, DETOCOMPRAS.CANTIDAD, DETOCOMPRAS.COSTO, DETOCOMPRAS.PRUN, "
        "DETOCOMPRAS.PRUN1, DETOCOMPRAS.DESCUEN,  DETOCOMPRAS.RECARGO,DETOCOMPRAS.IVA, DETOCOMPRAS.INTERNO, "
        "DETOCOMPRAS.FECHA, DETOCOMPRAS.CODFAB, ARTICULOS.RUBRO FROM DETOCOMPRAS INNER JOIN ARTICULOS ON "
        "(DETOCOMPRAS.IDART = ARTICULOS.ID)")});
    TMINIFAC = addTable(QStringLiteral("TMINIFAC"), QStringLiteral("MINIFAC"), QStringLiteral("ID")); // last row: last saved
    TMINIDET = addTable(QStringLiteral("TMINIDET"), QStringLiteral("MINIDET"));
    Qmfac = addQuery(QStringLiteral("Qmfac"), {QStringLiteral("SELECT * From MINIFAC")});
    qmdet = addQuery(QStringLiteral("qmdet"), {QStringLiteral("select * from MINIDET")});
    IBTSUBR1 = addTable(QStringLiteral("IBTSUBR1"), QStringLiteral("SUBRUBROS"), QStringLiteral("ID"));
    IBTSUBR2 = addTable(QStringLiteral("IBTSUBR2"), QStringLiteral("SUBRUBROS2"), QStringLiteral("ID"));
    TCTACTE = addTable(QStringLiteral("TCTACTE"), QStringLiteral("FACTURAS_CC"));
    TCTACTEDet = addTable(QStringLiteral("TCTACTEDet"), QStringLiteral("DETALLE_CC"));
    // Ties IDFAC of the detail rows to ID of the TCTACTE row; tableOpenOrder lists the master
    // ahead of this table.
    TCTACTEDet->setMasterLink(TCTACTE, QStringLiteral("ID"), QStringLiteral("IDFAC"));
    ibqarep2 = addQuery(QStringLiteral("ibqarep2"), {
        QStringLiteral("SELECT ARTICULOS.ARTZIP, ARTICULOS.CODFAB, ARTICULOS.CANT_MIN, ARTICULOS.COSTO, "
                       "ARTICULOS.STOCK_ACTUAL, ARTICULOS.PEDIR from articulos"),
        QStringLiteral("order by ARTICULOS.CODFAB")});
    tzona = addTable(QStringLiteral("tzona"), QStringLiteral("ZONA"));
    Tcombos = addTable(QStringLiteral("Tcombos"), QStringLiteral("COMBOS"));
    TFAC_TRANSFER = addTable(QStringLiteral("TFAC_TRANSFER"), QStringLiteral("FAC_TRANSFER"));
    TDET_TRANSFER = addTable(QStringLiteral("TDET_TRANSFER"), QStringLiteral("DET_TRANFER"));
    IBpartidas = addTable(QStringLiteral("IBpartidas"), QStringLiteral("PARTIDAS"));
    tpremios = addTable(QStringLiteral("tpremios"), QStringLiteral("PREMIOS_KALVO"));

    // A computed field reads other columns of its row, so any SQL later given to these queries
    // must still select them, here CANTIDAD and PRUN.
    IBQDetcompras->addComputedField(QStringLiteral("subtotal"), subtotal);
    IBQDet->addComputedField(QStringLiteral("SUBTOTAL"), subtotal);
    qmdet->addComputedField(QStringLiteral("SUBTOTAL"), subtotal);
    // CANT_INI 10, CANTC 5 and CANTV 3 give 12; a negative result is not raised to zero.
    IBQAREP->addComputedField(QStringLiteral("STOCK"), [](const data::RowRef& r) {
        return r.asDouble(QStringLiteral("CANT_INI")) + r.asDouble(QStringLiteral("CANTC"))
            - r.asDouble(QStringLiteral("CANTV"));
    });

    // These lookups go by dataset pointer, so they must follow the creation of the datasets;
    // before it they would give null. A source without a member here is still reached through
    // dataSource().
    CliDS = dataSource(CLI);
    DScajeros = dataSource(IBcajero);
    DSempre = dataSource(IBTEmpre);
    DSprov = dataSource(IBprov);
    DTART = dataSource(IBTAC_ART);
    Datarub = dataSource(IBTrubros);
    DSQRub = dataSource(IBQrub);
    Dsmarcas = dataSource(Tmarcas);
    DataSR1 = dataSource(IBTSUBR1);
    DataSR2 = dataSource(IBTSUBR2);
    dscc = dataSource(TCTACTE);
    DSDETcc = dataSource(TCTACTEDet);
    dspremios = dataSource(tpremios);
    connectRowEvents();
}

Tdm::~Tdm()
{
    // The datasets go before the session they are bound to.
    qDeleteAll(sources_);
    // The sources went first because each was built on one of the datasets deleted next.
    sources_.clear();
    // Left to QObject, the child datasets would be deleted only after the members, session_
    // included, are gone. The search stops at direct children, since a nested dataset would be
    // deleted by its own parent and then a second time here.
    const QList<data::Dataset*> sets = findChildren<data::Dataset*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(sets);
    if (theDm == this)
        theDm = nullptr;
}

// Registers the table twice: by name for AbrirTablas, and by pointer, with a data source of its
// own, for dataSource(). Names must be unique, because a second insert under one name replaces the
// first. The module is the table's parent, while the source has none and is deleted by the
// destructor.
data::TableDataset* Tdm::addTable(const QString& name, const QString& table, const QString& order)
{
    auto* t = new data::TableDataset(session_, name, table, this);
    if (!order.isEmpty())
        t->setIndexFieldNames(order);
    byName_.insert(name, t);
    sources_.insert(t, new data::DataSource(t));
    return t;
}

// Registers the query as addTable does a table, but takes no order argument: the order belongs in
// the SQL.
data::QueryDataset* Tdm::addQuery(const QString& name, const QStringList& sql)
{
    auto* q = new data::QueryDataset(session_, name, this);
    q->setSql(sql);
    byName_.insert(name, q);
    sources_.insert(q, new data::DataSource(q));
    return q;
}

// Gives null for a dataset that neither addTable nor addQuery made, such as one passed to
// setWindowTable.
data::DataSource* Tdm::dataSource(const data::Dataset* dataset) const
{
    return sources_.value(dataset, nullptr);
}

void Tdm::connectRowEvents()
{
    // Customers, suppliers, articles, brands and categories are durable as soon as they are posted.
    for (data::Dataset* d : {static_cast<data::Dataset*>(CLI), static_cast<data::Dataset*>(IBprov),
                             static_cast<data::Dataset*>(IBTAC_ART), static_cast<data::Dataset*>(Tmarcas),
                             static_cast<data::Dataset*>(IBTrubros)}) {
        // Work still pending is committed before a new row starts, so a later rollback cannot take
        // it along.
        d->on(data::DatasetEvent::BeforeInsert, [this](data::Dataset&) { commitRetaining(); });
        d->on(data::DatasetEvent::AfterPost, [this](data::Dataset&) { commitRetaining(); });
    }
    // The number label shows the customer just posted (the table is ordered by name, so its last
    // row is not the newest one), then the table goes back to its first row.
    CLI->on(data::DatasetEvent::AfterPost, [this](data::Dataset& d) {
        // The ID is read before first() leaves the posted row; the other way round, the signal
        // would carry the first customer's ID.
        emit customerPosted(d.asInt(QStringLiteral("ID")));
        d.first();
    });
    // RUBROS.ID is left to the database on a new row only: an edit keeps the ID articles refer to.
    IBTrubros->on(data::DatasetEvent::BeforePost, [](data::Dataset& d) {
        if (d.state() == data::DatasetState::Insert)
            d.setValue(QStringLiteral("ID"), 0);
    });
    IBcajero->on(data::DatasetEvent::NewRecord, [](data::Dataset& d) {
        // TIPO is one of the values TFentrar::logIn passes to admit, so a new user starts with
        // this role until it is changed.
        d.setValue(QStringLiteral("TIPO"), QStringLiteral("ADMINISTRADOR"));
    });
    QArt->on(data::DatasetEvent::AfterScroll, [this](data::Dataset&) { emit articleScrolled(); });
}

connection::StartupResult Tdm::connectAtStartup(QWidget* messagesParent)
{
    // An open connection is dropped first, so the start-up opening begins from a closed database.
    if (DB.connected())
        DB.disconnect();
    return connection::openStartupDatabase(DB, connectionDialog, messagesParent);
}

void Tdm::startIfInactive()
{
    // A transaction needs a connection, so this comes first. Failures are not caught here:
    // TFentrar::openTables turns a DbError into its question to the user.
    if (!DB.connected())
        DB.connect();
    DB.startTransaction();
}

void Tdm::commitRetaining()
{
    // Row events call this on their own, so it first sees to the connection and the transaction. A
    // retaining commit keeps the transaction context, unlike the plain commit in commitAndReopen.
    startIfInactive();
    session_.commitRetaining();
}

void Tdm::commitAndReopen()
{
    // The order matters: the commit ends the transaction, and a new one must be started before the
    // tables are read again.
    session_.commit();
    DB.startTransaction();
    AbrirTablas();
}

void Tdm::commitOnExit()
{
    // Does nothing without a connection or a transaction, so TForm2::quit need not check either.
    if (DB.connected() && DB.inTransaction())
        session_.commit();
}

// Takes the dataset that AbrirTablas opens for this entry; passing null takes it out again, since
// null entries are skipped there.
void Tdm::setWindowTable(WindowTable which, data::Dataset* dataset)
{
    switch (which) {
    case WindowTable::Zones: zones_ = dataset; break;
    case WindowTable::Groups: groups_ = dataset; break;
    case WindowTable::Articles: articles_ = dataset; break;
    }
}

data::Dataset* Tdm::windowTable(WindowTable which) const
{
    switch (which) {
    case WindowTable::Zones: return zones_.data();
    case WindowTable::Groups: return groups_.data();
    case WindowTable::Articles: return articles_.data();
    }
    // Reached only with a value outside the three enumerators.
    return nullptr;
}

const QStringList& Tdm::tableOpenOrder()
{
    // TFzona, TFgrupo and TWArticulos are not names given to addTable or addQuery; they stand for
    // the datasets passed to setWindowTable. Not every dataset is listed: IBQAREP, for one, is
    // opened by TForm2::prepareStockList.
    static const QStringList order = {
        "IBTAC_ART", "IBcajero", "CLI", "Det", "Tmarcas", "Fac", "IBQclientes", "IBQcompras", "IBQDetcompras",
        "IBQDetOcompras", "IBQFac", "TMINIDET", "TMINIFAC", "IBQOcompras", "IBQrub", "IBprov", "QArt", "IBTrefa",
        "IBTrubros", "IBTSUBR1", "IBTSUBR2", "IBQPRO", "TCTACTE", "TCTACTEDet", "TFzona", "TFgrupo",
        "TWArticulos", "Tcombos"};
    return order;
}

void Tdm::AbrirTablas()
{
    if (!DB.connected())
        DB.connect();
    DB.startTransaction();
    for (const QString& name : tableOpenOrder()) {
        // The three window names are resolved to the datasets set for them and the rest through
        // byName_, where a misspelt name gives null and is passed over without a message.
        data::Dataset* d = name == QLatin1String("TFzona") ? zones_.data()
            : name == QLatin1String("TFgrupo")             ? groups_.data()
            : name == QLatin1String("TWArticulos")         ? articles_.data()
                                                           : byName_.value(name);
        // An active dataset is left as it is, not refreshed; a caller that wants fresh rows must
        // close it first. An exception from open ends the loop, leaving the later names unopened.
        if (d && !d->active())
            d->open();
    }
}

} // namespace backoffice
