#include "Tdm.h"

#include "connection/TIBDatabaseEditForm.h"

namespace backoffice {

namespace {
Tdm* theDm = nullptr;

QVariant subtotal(const data::RowRef& r)
{
    return r.asDouble(QStringLiteral("CANTIDAD")) * r.asDouble(QStringLiteral("PRUN"));
}
} // namespace

Tdm* dm() { return theDm; }
void setDm(Tdm* module) { theDm = module; }

Tdm::Tdm(connection::HostDatabase& host, connection::TIBDatabaseEditForm& dialog, QObject* parent)
    : QObject(parent)
    , DB(host)
    , dialogoConexion(dialog)
    , session_([&host]() -> db::Transaction* { return host.connected() ? &host.transaction() : nullptr; })
{
    setObjectName(QStringLiteral("dm"));
    Fac = tabla(QStringLiteral("Fac"), QStringLiteral("FACTURAS"));
    Det = tabla(QStringLiteral("Det"), QStringLiteral("DETALLE"));
    QArt = consulta(QStringLiteral("QArt"), {QStringLiteral("select * from articulos order by articulo;")});
    IBcajero = tabla(QStringLiteral("IBcajero"), QStringLiteral("CAJEROS"));
    IBQFac = consulta(QStringLiteral("IBQFac"), {QStringLiteral("select * from FACTURAS order by nro")});
    IBQFac->setWriteTable(QStringLiteral("FACTURAS"), data::WriteMatch::ByAllColumns);
    IBQDet = consulta(QStringLiteral("IBQDet"), {QStringLiteral("select * FROM DETALLE")});
    IBQDet->setWriteTable(QStringLiteral("DETALLE"), data::WriteMatch::ByAllColumns);
    IBprov = tabla(QStringLiteral("IBprov"), QStringLiteral("PROVEED"), QStringLiteral("NOMBRE"));
    IBQcompras = consulta(QStringLiteral("IBQcompras"), {QStringLiteral("select * from COMPRAS")});
    IBQDetcompras = consulta(QStringLiteral("IBQDetcompras"), {QStringLiteral("select * from DETCOMPRAS")});
    IBQAREP = consulta(QStringLiteral("IBQAREP"), {QStringLiteral("select * from ARTICULOS"), QStringLiteral("order by rubro")});
    IBQclientes = consulta(QStringLiteral("IBQclientes"), {QStringLiteral("select * from CLIENTES Order by nombre")});
    IBTrubros = tabla(QStringLiteral("IBTrubros"), QStringLiteral("RUBROS"), QStringLiteral("RUBRO"));
    IBTrefa = tabla(QStringLiteral("IBTrefa"), QStringLiteral("REF"), QStringLiteral("COSTO"));
    IBQrub = consulta(QStringLiteral("IBQrub"), {QStringLiteral("select * from RUBROS"), QStringLiteral("Order by rubro")});
    IBQPRO = consulta(QStringLiteral("IBQPRO"), {QStringLiteral("select * from PROVEED")});
    IBTAC_ART = tabla(QStringLiteral("IBTAC_ART"), QStringLiteral("ARTICULOS"), QStringLiteral("CODFAB"));
    CLI = tabla(QStringLiteral("CLI"), QStringLiteral("CLIENTES"), QStringLiteral("NOMBRE"));
    Tmarcas = tabla(QStringLiteral("Tmarcas"), QStringLiteral("MARCAS"), QStringLiteral("MARCA"));
    IBTEmpre = tabla(QStringLiteral("IBTEmpre"), QStringLiteral("EMPRESAS"));
    IBOcompras = tabla(QStringLiteral("IBOcompras"), QStringLiteral("OCOMPRAS"));
    IBDetOcompras = tabla(QStringLiteral("IBDetOcompras"), QStringLiteral("DETOCOMPRAS"));
    IBQOcompras = consulta(QStringLiteral("IBQOcompras"), {QStringLiteral("select * from OCOMPRAS")});
    // The order window replaces this with one order's lines.
    IBQDetOcompras = consulta(QStringLiteral("IBQDetOcompras"), {QStringLiteral(
        "SELECT ARTICULOS.ID,  DETOCOMPRAS.IDART,  DETOCOMPRAS.ID,  DETOCOMPRAS.IDOCOMPRAS,  DETOCOMPRAS.BARCODE,  "
        "DETOCOMPRAS.IDPRO,DETOCOMPRAS.ARTICULO, DETOCOMPRAS.CANTIDAD, DETOCOMPRAS.COSTO, DETOCOMPRAS.PRUN, "
        "DETOCOMPRAS.PRUN1, DETOCOMPRAS.DESCUEN,  DETOCOMPRAS.RECARGO,DETOCOMPRAS.IVA, DETOCOMPRAS.INTERNO, "
        "DETOCOMPRAS.FECHA, DETOCOMPRAS.CODFAB, ARTICULOS.RUBRO FROM DETOCOMPRAS INNER JOIN ARTICULOS ON "
        "(DETOCOMPRAS.IDART = ARTICULOS.ID)")});
    TMINIFAC = tabla(QStringLiteral("TMINIFAC"), QStringLiteral("MINIFAC"));
    TMINIDET = tabla(QStringLiteral("TMINIDET"), QStringLiteral("MINIDET"));
    Qmfac = consulta(QStringLiteral("Qmfac"), {QStringLiteral("SELECT * From MINIFAC")});
    qmdet = consulta(QStringLiteral("qmdet"), {QStringLiteral("select * from MINIDET")});
    IBTSUBR1 = tabla(QStringLiteral("IBTSUBR1"), QStringLiteral("SUBRUBROS"), QStringLiteral("ID"));
    IBTSUBR2 = tabla(QStringLiteral("IBTSUBR2"), QStringLiteral("SUBRUBROS2"), QStringLiteral("ID"));
    TCTACTE = tabla(QStringLiteral("TCTACTE"), QStringLiteral("FACTURAS_CC"));
    TCTACTEDet = tabla(QStringLiteral("TCTACTEDet"), QStringLiteral("DETALLE_CC"));
    TCTACTEDet->setMasterLink(TCTACTE, QStringLiteral("ID"), QStringLiteral("IDFAC"));
    ibqarep2 = consulta(QStringLiteral("ibqarep2"), {
        QStringLiteral("SELECT ARTICULOS.ARTZIP, ARTICULOS.CODFAB, ARTICULOS.CANT_MIN, ARTICULOS.COSTO, "
                       "ARTICULOS.STOCK_ACTUAL, ARTICULOS.PEDIR from articulos"),
        QStringLiteral("order by ARTICULOS.CODFAB")});
    tzona = tabla(QStringLiteral("tzona"), QStringLiteral("ZONA"));
    Tcombos = tabla(QStringLiteral("Tcombos"), QStringLiteral("COMBOS"));
    TFAC_TRANSFER = tabla(QStringLiteral("TFAC_TRANSFER"), QStringLiteral("FAC_TRANSFER"));
    TDET_TRANSFER = tabla(QStringLiteral("TDET_TRANSFER"), QStringLiteral("DET_TRANFER"));
    IBpartidas = tabla(QStringLiteral("IBpartidas"), QStringLiteral("PARTIDAS"));
    tpremios = tabla(QStringLiteral("tpremios"), QStringLiteral("PREMIOS_KALVO"));

    IBQDetcompras->addComputedField(QStringLiteral("subtotal"), subtotal);
    IBQDet->addComputedField(QStringLiteral("SUBTOTAL"), subtotal);
    qmdet->addComputedField(QStringLiteral("SUBTOTAL"), subtotal);
    IBQAREP->addComputedField(QStringLiteral("STOCK"), [](const data::RowRef& r) {
        return r.asDouble(QStringLiteral("CANT_INI")) + r.asDouble(QStringLiteral("CANTC"))
            - r.asDouble(QStringLiteral("CANTV"));
    });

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
    eventos();
}

Tdm::~Tdm()
{
    // The datasets go before the session they are bound to.
    qDeleteAll(sources_);
    sources_.clear();
    const QList<data::Dataset*> sets = findChildren<data::Dataset*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(sets);
    if (theDm == this)
        theDm = nullptr;
}

data::TableDataset* Tdm::tabla(const QString& name, const QString& table, const QString& order)
{
    auto* t = new data::TableDataset(session_, name, table, this);
    if (!order.isEmpty())
        t->setIndexFieldNames(order);
    porNombre_.insert(name, t);
    sources_.insert(t, new data::DataSource(t));
    return t;
}

data::QueryDataset* Tdm::consulta(const QString& name, const QStringList& sql)
{
    auto* q = new data::QueryDataset(session_, name, this);
    q->setSql(sql);
    porNombre_.insert(name, q);
    sources_.insert(q, new data::DataSource(q));
    return q;
}

data::DataSource* Tdm::dataSource(const data::Dataset* dataset) const
{
    return sources_.value(dataset, nullptr);
}

void Tdm::eventos()
{
    // Customers, suppliers, articles, brands and categories are durable as soon as they are posted.
    for (data::Dataset* d : {static_cast<data::Dataset*>(CLI), static_cast<data::Dataset*>(IBprov),
                             static_cast<data::Dataset*>(IBTAC_ART), static_cast<data::Dataset*>(Tmarcas),
                             static_cast<data::Dataset*>(IBTrubros)}) {
        d->on(data::DatasetEvent::BeforeInsert, [this](data::Dataset&) { commitRetaining(); });
        d->on(data::DatasetEvent::AfterPost, [this](data::Dataset&) { commitRetaining(); });
    }
    // The number label shows the customer just posted (the table is ordered by name, so its last
    // row is not the newest one), then the table goes back to its first row.
    CLI->on(data::DatasetEvent::AfterPost, [this](data::Dataset& d) {
        emit clienteGrabado(d.asInt(QStringLiteral("ID")));
        d.first();
    });
    // RUBROS.ID is left to the database on a new row only: an edit keeps the ID articles refer to.
    IBTrubros->on(data::DatasetEvent::BeforePost, [](data::Dataset& d) {
        if (d.state() == data::DatasetState::Insert)
            d.setValue(QStringLiteral("ID"), 0);
    });
    IBcajero->on(data::DatasetEvent::NewRecord, [](data::Dataset& d) {
        d.setValue(QStringLiteral("TIPO"), QStringLiteral("ADMINISTRADOR"));
    });
    QArt->on(data::DatasetEvent::AfterScroll, [this](data::Dataset&) { emit articuloMovido(); });
}

connection::StartupResult Tdm::conectar(QWidget* messagesParent)
{
    if (DB.connected())
        DB.disconnect();
    return connection::openStartupDatabase(DB, dialogoConexion, messagesParent);
}

void Tdm::iniciarSiInactiva()
{
    if (!DB.connected())
        DB.connect();
    DB.startTransaction();
}

void Tdm::commitRetaining()
{
    iniciarSiInactiva();
    session_.commitRetaining();
}

void Tdm::commitYReabrir()
{
    session_.commit();
    DB.startTransaction();
    AbrirTablas();
}

void Tdm::commitSalir()
{
    if (DB.connected() && DB.inTransaction())
        session_.commit();
}

void Tdm::setTablaVentana(TablaVentana which, data::Dataset* dataset)
{
    switch (which) {
    case TablaVentana::Zonas: zonas_ = dataset; break;
    case TablaVentana::Grupos: grupos_ = dataset; break;
    case TablaVentana::Articulos: articulos_ = dataset; break;
    }
}

const QStringList& Tdm::ordenAbrirTablas()
{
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
    for (const QString& name : ordenAbrirTablas()) {
        data::Dataset* d = name == QLatin1String("TFzona") ? zonas_.data()
            : name == QLatin1String("TFgrupo")             ? grupos_.data()
            : name == QLatin1String("TWArticulos")         ? articulos_.data()
                                                           : porNombre_.value(name);
        if (d && !d->active())
            d->open();
    }
}

} // namespace backoffice
