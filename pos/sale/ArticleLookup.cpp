#include "sale/ArticleLookup.h"

#include <ibase.h>

#include <cmath>

namespace sale {

namespace {

// The columns a line needs; the picture stays in the database.
const QString kColumns = QStringLiteral(
    "ID, CODFAB, BARCODE, ARTICULO, ARTZIP, PRUN, PRUN2, PRUN3, COSTO_IVA, PIVA, IMPINT, PESABLE, OFERTA, "
    "CANT_MIN_OFERTA, DESCUENTO, CANT_MIN_OFERTA_2, OFERTA2, CANT_MIN_OFERTA_3, OFERTA3");

constexpr int kCodeLength = 20; // CODFAB; BARCODE is shorter

// Positions in kColumns: read by index, a name lookup decodes every column name again.
enum Column {
    cId, cCodfab, cBarcode, cArticulo, cArtzip, cPrun, cPrun2, cPrun3, cCostoIva, cPiva, cImpint, cPesable, cOferta,
    cCantMinOferta, cDescuento, cCantMinOferta2, cOferta2, cCantMinOferta3, cOferta3
};

std::optional<double> nullable(const db::Query& q, int column)
{
    const QVariant v = q.value(column);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

// As Query::asInt: NUMERIC columns come as double.
qint64 integer(const db::Query& q, int column)
{
    const QVariant v = q.value(column);
    if (v.metaType().id() == QMetaType::Double)
        return std::llround(v.toDouble());
    return v.toLongLong();
}

double number(const db::Query& q, int column) { return q.value(column).toDouble(); }
QString text(const db::Query& q, int column) { return q.value(column).toString(); }

Articulo read(const db::Query& q)
{
    Articulo a;
    a.id = integer(q, cId);
    a.codfab = text(q, cCodfab);
    a.barcode = text(q, cBarcode);
    a.articulo = text(q, cArticulo);
    a.artzip = text(q, cArtzip);
    a.prun[0] = nullable(q, cPrun);
    a.prun[1] = nullable(q, cPrun2);
    a.prun[2] = nullable(q, cPrun3);
    a.costoIva = number(q, cCostoIva);
    a.piva = nullable(q, cPiva);
    a.impint = number(q, cImpint);
    a.pesable = int(integer(q, cPesable));
    a.oferta = int(integer(q, cOferta));
    a.cantMinOferta = number(q, cCantMinOferta);
    a.descuento = number(q, cDescuento);
    a.cantMinOferta2 = number(q, cCantMinOferta2);
    a.oferta2 = number(q, cOferta2);
    a.cantMinOferta3 = number(q, cCantMinOferta3);
    a.oferta3 = number(q, cOferta3);
    return a;
}

} // namespace

db::Query& ArticleStatements::query(db::Transaction& transaction, const QString& sql)
{
    const std::uintptr_t attachment = *static_cast<isc_db_handle*>(transaction.connection().handle());
    if (&transaction != tr_ || attachment != attachment_) {
        // The old statements may belong to a detached attachment: dropping one frees only its own handle.
        queries_.clear();
        tr_ = &transaction;
        attachment_ = attachment;
    }
    std::unique_ptr<db::Query>& q = queries_[sql];
    if (!q)
        q = std::make_unique<db::Query>(transaction, sql);
    return *q;
}

// The first row through read, the cursor closed again so that a kept statement holds nothing open.
template <typename Read>
auto ArticleLookup::run(const QString& sql, const QString& param, const QVariant& value, Read read)
{
    std::optional<db::Query> own;
    db::Query* q = nullptr;
    if (statements_)
        q = &statements_->query(tr_, sql);
    else
        q = &own.emplace(tr_, sql);
    try {
        q->setParam(param, value);
        q->exec();
        std::optional<decltype(read(*q))> result;
        if (q->next())
            result = read(*q);
        q->close();
        return result;
    } catch (const db::DbError&) {
        // A lost connection or a changed table: the next lookup prepares afresh.
        if (statements_)
            statements_->clear();
        throw;
    }
}

QString ArticleLookup::articleSql(const QString& where)
{
    return QStringLiteral("select %1 from ARTICULOS where %2").arg(kColumns, where);
}

std::optional<Articulo> ArticleLookup::first(const QString& sql, const QVariant& value)
{
    return run(sql, QStringLiteral("bar"), value, [](const db::Query& q) { return read(q); });
}

std::optional<Articulo> ArticleLookup::byCode(const QString& entry)
{
    // Longer than any stored code: it matches nothing (and would not fit the parameter).
    if (entry.isEmpty() || entry.size() > kCodeLength)
        return std::nullopt;
    // Built once: the kept statement is found by its text at every scan.
    static const QString sql =
        articleSql(QStringLiteral("(CODFAB = cast(:bar as varchar(20))) or (BARCODE = cast(:bar as varchar(20)))"));
    return first(sql, entry);
}

std::optional<Articulo> ArticleLookup::byCodfab(const QString& codfab)
{
    if (codfab.isEmpty() || codfab.size() > kCodeLength)
        return std::nullopt;
    static const QString sql = articleSql(QStringLiteral("CODFAB = cast(:bar as varchar(20))"));
    return first(sql, codfab);
}

std::optional<Articulo> ArticleLookup::byId(qint64 id)
{
    static const QString sql = articleSql(QStringLiteral("ID = :bar"));
    return first(sql, id);
}

std::optional<double> ArticleLookup::bottlePrice()
{
    return run(QStringLiteral("select PRUN from ARTICULOS where CODFAB = :bar"), QStringLiteral("bar"),
        QStringLiteral("ENVASE"), [](const db::Query& q) { return q.asDouble(QStringLiteral("PRUN")); });
}

QByteArray ArticleLookup::image(qint64 id)
{
    return run(QStringLiteral("select IMAGEN from ARTICULOS where ID = :id"), QStringLiteral("id"), id,
        [](const db::Query& q) { return q.value(0).toByteArray(); })
        .value_or(QByteArray());
}

} // namespace sale
