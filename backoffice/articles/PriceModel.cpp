/*
 * Turns a cost into the prices with taxes in plain double arithmetic, without state. read parses
 * the typed texts into PriceInputs, then calculate runs the chain of VAT, taxes, adjustments and
 * margins. Rounding waits for the results, so the steps between keep their full precision.
 */
#include "PriceModel.h"

#include "numbers/Rounding.h"

namespace backoffice {

double PriceModel::costWithVat(double cost, double vat, bool costsIncludeVat)
{
    return costsIncludeVat ? cost : cost + cost * vat / 100;
}

double PriceModel::priceFromMargin(double cost, double margin)
{
    return applyPercent(cost, margin);
}

double PriceModel::applyPercent(double value, double percent)
{
    return numbers::roundHalfAway(value * (1 + percent / 100), 2);
}

PriceResult PriceModel::calculate(const PriceInputs& in)
{
    const double c = costWithVat(in.cost, in.vat, in.costsIncludeVat);
    // The gross-income share is taken on the cost without VAT.
    const double share = in.grossIncome != 0 ? in.cost * in.grossIncome / 100 : 0;
    // Each step works on the sum so far, so the order counts. Cost 100, VAT 21, fixed tax 5, tax
    // 10 %, adjust1 -10 and gross income 3 give 121, 126, 138.6 and 124.74; the share of 3 makes
    // the base 127.74, and a margin of 30 gives 166.06.
    double b = c;
    if (in.fixedTax != 0)
        b += in.fixedTax;
    if (in.taxPercent != 0)
        b += b * in.taxPercent / 100;
    b += b * in.adjust1 / 100;
    b += b * in.adjust2 / 100;
    const double base = b + share;

    PriceResult r;
    r.costWithVat = numbers::roundHalfAway(c, 2);
    r.priceWithVat = applyPercent(base, in.margin1);
    // Unlike these two, list 1 has no test on its margin: a margin of 0 gives the rounded base.
    r.price2 = in.margin2 > 0 ? applyPercent(base, in.margin2) : 0;
    r.price3 = in.margin3 > 0 ? applyPercent(base, in.margin3) : 0;
    return r;
}

QString PriceModel::notANumber(const QString& box, const QString& text)
{
    return QStringLiteral("\"%1\" no es un número válido en \"%2\".").arg(text, box);
}

std::optional<PriceInputs> PriceModel::read(const PriceTexts& t, bool costsIncludeVat, QString* badBox)
{
    auto orZero = [](const QString& text) { return numbers::parseNumber(text).value_or(0); };
    struct Margin {
        const QString& text;
        const char* box;
        double* into;
    };
    PriceInputs in;
    in.cost = orZero(t.cost);
    in.vat = orZero(t.vat);
    in.costsIncludeVat = costsIncludeVat;
    in.grossIncome = orZero(t.grossIncome);
    in.fixedTax = orZero(t.fixedTax);
    in.taxPercent = orZero(t.taxPercent);
    in.adjust1 = orZero(t.adjust1);
    in.adjust2 = orZero(t.adjust2);
    // Tried in list order, so the first unreadable margin is the one named.
    for (const Margin& m : {Margin{t.margin1, "Margen LISTA 1", &in.margin1}, Margin{t.margin2, "Margen LISTA 2", &in.margin2},
                            Margin{t.margin3, "Margen LISTA 3", &in.margin3}}) {
        if (m.text.trimmed().isEmpty())
            continue;
        const std::optional<double> v = numbers::parseNumber(m.text);
        if (!v) {
            if (badBox)
                *badBox = QString::fromUtf8(m.box);
            return std::nullopt;
        }
        *m.into = *v;
    }
    return in;
}

} // namespace backoffice
