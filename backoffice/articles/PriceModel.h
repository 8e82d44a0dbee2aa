#pragma once
// The article price model: a cost, its VAT, the gross-income share, internal taxes, two
// discounts-or-surcharges and one margin per list give the price with taxes and lists 2 and 3. The
// public price of list 1 (PRUN) is the user's and never computed here. Amounts come out rounded to
// two decimals, halves away from zero.

#include <QString>

#include <optional>

namespace backoffice {

struct PriceInputs {
    double cost = 0;          // COSTO
    double vat = 0;           // PIVA, percent
    bool costsIncludeVat = false;
    double grossIncome = 0;   // IMPINT, percent of the cost
    double fixedTax = 0;      // IMPINT_FIJO, amount
    double taxPercent = 0;    // IMPINT_PORC
    double adjust1 = 0;       // DESCUENTO2: negative discounts, positive surcharges
    double adjust2 = 0;       // DESCUENTO3
    double margin1 = 0;       // MARGEN
    double margin2 = 0;       // MARGEN2
    double margin3 = 0;       // MARGEN3
};

struct PriceResult {
    double costWithVat = 0;  // COSTO_IVA as the card shows it
    double priceWithVat = 0; // PRECIO_IVA
    double price2 = 0;       // PRUN2, 0 when its margin is 0 or less
    double price3 = 0;       // PRUN3
};

// The texts of the card's boxes, as typed.
struct PriceTexts {
    QString cost, vat, grossIncome, fixedTax, taxPercent, adjust1, adjust2, margin1, margin2, margin3;
};

class PriceModel {
public:
    static PriceResult calculate(const PriceInputs& in);
    // The cost with VAT: the cost itself when costs are typed with VAT included.
    static double costWithVat(double cost, double vat, bool costsIncludeVat);
    // Cost plus the margin in percent, as the quick load and the purchase invoice propose it.
    static double priceFromMargin(double cost, double margin);
    // value × (1 + percent / 100), rounded to two decimals.
    static double applyPercent(double value, double percent);

    // Reads the boxes: a tax or cost that is no number counts 0, an empty margin 0. A margin that is
    // no number gives nothing and names its box in badBox.
    static std::optional<PriceInputs> read(const PriceTexts& texts, bool costsIncludeVat, QString* badBox);
    // The message for a box that does not hold a number.
    static QString notANumber(const QString& box, const QString& text);
};

} // namespace backoffice
