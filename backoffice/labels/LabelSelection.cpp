/*
 * Builds the article query from a chosen order and up to two conditions joined by "and".
 * setOrder() and setFilter() translate list positions into column names fixed here, and values
 * travel apart from the SQL text in params(). sqlLines() and params() must be taken from the same
 * state, since the placeholders in one need the values in the other.
 */
#include "LabelSelection.h"

#include <QDate>

namespace backoffice {

namespace {

// Same positions as orderItems(): item 2, "DESCRIPCION", sorts by ARTICULO. Reorder both lists
// together.
const QStringList kOrderColumns = {QStringLiteral("HORA_CAMBIO"), QStringLiteral("CODFAB"), QStringLiteral("ARTICULO"),
    QStringLiteral("FECHA"), QStringLiteral("NOMBREPRO"), QStringLiteral("RUBRO")};
// Same positions as secondFilterItems().
const QStringList kSecondColumns = {QStringLiteral("NOMBREPRO"), QStringLiteral("MARCA"), QStringLiteral("RUBRO")};

} // namespace

const QStringList& LabelSelection::orderItems()
{
    static const QStringList items = {QStringLiteral("HORA DE MODIFICACION"), QStringLiteral("CODIGO DE FABRICANTE"),
        QStringLiteral("DESCRIPCION"), QStringLiteral("FECHA"), QStringLiteral("NOMBRE DEL PROVEEDOR"), QStringLiteral("RUBRO")};
    return items;
}

const QStringList& LabelSelection::filterItems()
{
    static const QStringList items = {QStringLiteral("PRECIOS ACTUALIZADOS"), QStringLiteral("PROVEEDOR"),
        QStringLiteral("MARCA"), QStringLiteral("FECHA"), QStringLiteral("RUBRO"), QStringLiteral("ARTICULO"),
        QStringLiteral("CODIGO")};
    return items;
}

const QStringList& LabelSelection::secondFilterItems()
{
    static const QStringList items = {QStringLiteral("PROVEEDOR"), QStringLiteral("MARCA"), QStringLiteral("RUBRO")};
    return items;
}

QString LabelSelection::likePattern(const QString& value)
{
    QString pattern = value;
    // The backslash must be doubled first. For "A_1" the result is "A\_1"; in the other order the
    // backslash added before "_" would itself be doubled, and "_" would be a wildcard again.
    pattern.replace(u'\\', QStringLiteral("\\\\"));
    pattern.replace(u'_', QStringLiteral("\\_"));
    return pattern;
}

void LabelSelection::setOrder(int item)
{
    if (item >= 0 && item < kOrderColumns.size())
        order_ = kOrderColumns[item];
}

std::optional<QString> LabelSelection::setFilter(int item, const QString& value, int secondItem, const QString& secondValue)
{
    // Worked out in local copies, so the early return for a bad date leaves both conditions and
    // the parameters unchanged.
    QString condition = condition_;
    QVariant bound = value_;
    switch (item) {
    case 0:
        condition = QStringLiteral("IMPRIME_ETIQUETA = 1");
        bound = {};
        break;
    case 1: condition = QStringLiteral("NOMBREPRO = :V"); bound = value; break;
    case 2: condition = QStringLiteral("MARCA = :V"); bound = value; break;
    case 3: {
        // The month comes first: a value written day first, with 25 in the month's place, is
        // refused.
        const QDate date = QDate::fromString(value, QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid())
            return QStringLiteral("La fecha \"%1\" no es válida: escríbala como MM/DD/AAAA.").arg(value);
        condition = QStringLiteral("FECHA = :V");
        bound = date;
        break;
    }
    case 4: condition = QStringLiteral("RUBRO = :V"); bound = value; break;
    case 5: condition = QStringLiteral("ARTZIP LIKE :V ESCAPE '\\'"); bound = likePattern(value); break;
    case 6: condition = QStringLiteral("CODFAB LIKE :V ESCAPE '\\'"); bound = likePattern(value); break;
    default: break; // no item: the filter stays as it was
    }
    condition_ = condition;
    value_ = bound;
    // Unlike the first condition, the second does not survive a call that leaves it out.
    if (secondItem >= 0 && secondItem < kSecondColumns.size() && !secondValue.isEmpty()) {
        secondCondition_ = kSecondColumns[secondItem] + QStringLiteral(" = :V2");
        secondValue_ = secondValue;
    } else {
        secondCondition_.clear();
        secondValue_.clear();
    }
    rebuildParams();
    return std::nullopt;
}

void LabelSelection::rebuildParams()
{
    params_.clear();
    // Only parameters the statement names are passed: "IMPRIME_ETIQUETA = 1" has no :V, so V is
    // left out.
    if (condition_.contains(QLatin1String(":V")))
        params_.insert(QStringLiteral("V"), value_);
    if (!secondCondition_.isEmpty())
        params_.insert(QStringLiteral("V2"), secondValue_);
}

// For example, MARCA as filter and RUBRO as second filter, with no order chosen, give "where MARCA
// = :V and RUBRO = :V2" and "order by CODFAB, ID".
QStringList LabelSelection::sqlLines() const
{
    QStringList lines{QStringLiteral("select * from ARTICULOS")};
    QStringList conditions;
    if (!condition_.isEmpty())
        conditions << condition_;
    if (!secondCondition_.isEmpty())
        conditions << secondCondition_;
    if (!conditions.isEmpty())
        lines << QStringLiteral("where ") + conditions.join(QStringLiteral(" and "));
    // ID after the chosen column keeps equal values in one order from run to run.
    lines << QStringLiteral("order by ") + (order_.isEmpty() ? QStringLiteral("CODFAB") : order_) + QStringLiteral(", ID");
    return lines;
}

} // namespace backoffice
