#include "sale/ArticleLookup.h"

namespace sale {

namespace {

// The columns a line needs; the picture stays in the database.
const QString kColumns = QStringLiteral(
    "ID, CODFAB, BARCODE, ARTICULO, ARTZIP, PRUN, PRUN2, PRUN3, COSTO_IVA, PIVA, IMPINT, PESABLE, OFERTA, "
    "CANT_MIN_OFERTA, DESCUENTO, CANT_MIN_OFERTA_2, OFERTA2, CANT_MIN_OFERTA_3, OFERTA3");

constexpr int kCodeLength = 20; // CODFAB; BARCODE is shorter

std::optional<double> nullable(const db::Query& q, const char* column)
{
    const QVariant v = q.value(QLatin1String(column));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

Articulo read(const db::Query& q)
{
    Articulo a;
    a.id = q.asInt(QStringLiteral("ID"));
    a.codfab = q.asString(QStringLiteral("CODFAB"));
    a.barcode = q.asString(QStringLiteral("BARCODE"));
    a.articulo = q.asString(QStringLiteral("ARTICULO"));
    a.artzip = q.asString(QStringLiteral("ARTZIP"));
    a.prun[0] = nullable(q, "PRUN");
    a.prun[1] = nullable(q, "PRUN2");
    a.prun[2] = nullable(q, "PRUN3");
    a.costoIva = q.asDouble(QStringLiteral("COSTO_IVA"));
    a.piva = nullable(q, "PIVA");
    a.impint = q.asDouble(QStringLiteral("IMPINT"));
    a.pesable = int(q.asInt(QStringLiteral("PESABLE")));
    a.oferta = int(q.asInt(QStringLiteral("OFERTA")));
    a.cantMinOferta = q.asDouble(QStringLiteral("CANT_MIN_OFERTA"));
    a.descuento = q.asDouble(QStringLiteral("DESCUENTO"));
    a.cantMinOferta2 = q.asDouble(QStringLiteral("CANT_MIN_OFERTA_2"));
    a.oferta2 = q.asDouble(QStringLiteral("OFERTA2"));
    a.cantMinOferta3 = q.asDouble(QStringLiteral("CANT_MIN_OFERTA_3"));
    a.oferta3 = q.asDouble(QStringLiteral("OFERTA3"));
    return a;
}

} // namespace

std::optional<Articulo> ArticleLookup::first(const QString& where, const QVariant& value)
{
    db::Query q(tr_, QStringLiteral("select %1 from ARTICULOS where %2").arg(kColumns, where));
    q.setParam(QStringLiteral("bar"), value);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return read(q);
}

std::optional<Articulo> ArticleLookup::byCode(const QString& entry)
{
    // Longer than any stored code: it matches nothing (and would not fit the parameter).
    if (entry.isEmpty() || entry.size() > kCodeLength)
        return std::nullopt;
    return first(QStringLiteral("(CODFAB = cast(:bar as varchar(20))) or (BARCODE = cast(:bar as varchar(20)))"),
        entry);
}

std::optional<Articulo> ArticleLookup::byCodfab(const QString& codfab)
{
    if (codfab.isEmpty() || codfab.size() > kCodeLength)
        return std::nullopt;
    return first(QStringLiteral("CODFAB = cast(:bar as varchar(20))"), codfab);
}

std::optional<Articulo> ArticleLookup::byId(qint64 id) { return first(QStringLiteral("ID = :bar"), id); }

std::optional<double> ArticleLookup::envasePrice()
{
    db::Query q(tr_, QStringLiteral("select PRUN from ARTICULOS where CODFAB = :bar"));
    q.setParam(QStringLiteral("bar"), QStringLiteral("ENVASE"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    return q.asDouble(QStringLiteral("PRUN"));
}

QByteArray ArticleLookup::imagen(qint64 id)
{
    db::Query q(tr_, QStringLiteral("select IMAGEN from ARTICULOS where ID = :id"));
    q.setParam(QStringLiteral("id"), id);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

} // namespace sale
