/*
 * Turns the texts of a quick-entry form into an article and inserts it. The static read parses the
 * boxes, countCode tells how many articles already carry a code, and save writes the row. save
 * does not check the code itself, so the caller must ask countCode first. priceForMargin serves
 * the form while it is being filled in and touches no table.
 */
#include "QuickArticleLoad.h"

#include "PriceModel.h"
#include "data/FieldKind.h"
#include "data/Session.h"

namespace backoffice {

namespace {

// A box's number, or nothing with the message naming the box.
std::optional<double> number(const QString& text, const char* caption, QString* message)
{
    const std::optional<QVariant> v = data::readTyped(text, data::FieldKind::Number);
    // A blank box can read as a null value without being an error in readTyped, so it is tested
    // separately and refused like unreadable text.
    if (v && !v->isNull())
        return v->toDouble();
    if (message)
        *message = data::unreadableText(data::FieldKind::Number, QString::fromUtf8(caption));
    return std::nullopt;
}

} // namespace

int QuickArticleLoad::countCode(const QString& code) const
{
    db::Query q(session_.transaction(), QStringLiteral("select count(id) from articulos where codfab = :cod"));
    // A null QString could be bound as SQL NULL, and a comparison with NULL matches no row. The
    // empty literal keeps the count working for an empty code.
    q.setParam(QStringLiteral("cod"), code.isNull() ? QStringLiteral("") : code);
    q.exec();
    return q.next() ? q.value(0).toInt() : 0;
}

qint64 QuickArticleLoad::save(const NewArticle& a)
{
    db::Query highest(session_.transaction(), QStringLiteral("select max(id) from articulos;"));
    highest.exec();
    // A highest ID of 41 gives 42; an empty table yields null, read as 0, and so gives 1.
    const qint64 id = (highest.next() ? highest.value(0).toLongLong() : 0) + 1;
    db::Query q(session_.transaction(), QStringLiteral(
        "insert into Articulos(Id, articulo, ARTZIP, BARCODE, codfab, costo, piva, CODPROV, CANT_INI, PRUN, MARGEN, "
        "CANTC, PESO, VERIFICADO) values(:Id, :art, :artZ, :BAR, :Cod, :cos, :iva, :CP, :cantidad, :PV, :MAR, 0, 0, :N);"));
    q.setParam(QStringLiteral("Id"), id);
    q.setParam(QStringLiteral("art"), a.description);
    q.setParam(QStringLiteral("artZ"), shortDescription(a.description));
    // The one code fills both BARCODE and codfab.
    q.setParam(QStringLiteral("BAR"), a.code);
    q.setParam(QStringLiteral("Cod"), a.code);
    q.setParam(QStringLiteral("cos"), a.cost);
    q.setParam(QStringLiteral("iva"), a.vat);
    q.setParam(QStringLiteral("CP"), a.supplier);
    q.setParam(QStringLiteral("cantidad"), a.quantity);
    q.setParam(QStringLiteral("PV"), a.price);
    q.setParam(QStringLiteral("MAR"), a.margin);
    q.setParam(QStringLiteral("N"), QStringLiteral("NO"));
    q.exec();
    return id;
}

std::optional<NewArticle> QuickArticleLoad::read(const QuickArticleTexts& t, bool withPrices, QString* message)
{
    // Boxes are checked in the order cost, VAT, margin, price, quantity, and the first failure
    // ends the reading, so the message names one box. The supplier is not among the texts and
    // stays null; the caller sets it before save.
    NewArticle a;
    a.code = t.code;
    a.description = t.description.toUpper();
    const std::optional<double> cost = number(t.cost, "Costo", message);
    if (!cost)
        return std::nullopt;
    const std::optional<double> vat = number(t.vat, "Iva", message);
    if (!vat)
        return std::nullopt;
    // Without prices these two boxes are not even read, so what they contain cannot cause a
    // refusal.
    if (withPrices) {
        const std::optional<double> margin = number(t.margin, "Margen de ganancia", message);
        if (!margin)
            return std::nullopt;
        const std::optional<double> price = number(t.price, "Precio de Venta", message);
        if (!price)
            return std::nullopt;
        a.margin = *margin;
        a.price = *price;
    }
    const std::optional<double> quantity = number(t.quantity, "Cantidad", message);
    if (!quantity)
        return std::nullopt;
    a.cost = *cost;
    a.vat = *vat;
    a.quantity = *quantity;
    return a;
}

std::optional<double> QuickArticleLoad::priceForMargin(const QString& cost, const QString& margin, QString* message)
{
    // Cleared first so that an empty message after an empty result means there is nothing to
    // report, not an error left from an earlier call.
    if (message)
        message->clear();
    // A margin box emptied to be typed again is no change.
    if (margin.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> m = number(margin, "Margen de ganancia", message);
    // A margin of 0 leaves here with the message still empty, while "abc" leaves with the message
    // set by number. The cost is read only after the margin has passed, so a bad cost is not
    // reported before then.
    if (!m || *m <= 0)
        return std::nullopt;
    const std::optional<double> c = number(cost, "Costo", message);
    if (!c)
        return std::nullopt;
    return PriceModel::priceFromMargin(*c, *m);
}

QString QuickArticleLoad::notRegistered(const QString& code)
{
    return QStringLiteral("El código: ") + code + QStringLiteral(" NO se encuentra registado en su base de datos.");
}

QString QuickArticleLoad::registered()
{
    return QStringLiteral("El código ingresado ya se encuentra registado en su base de datos.\r"
                          "No se puede cargar el código de este producto!");
}

} // namespace backoffice
