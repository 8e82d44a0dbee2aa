/*
 * Runs one price command over the article table. The command and the chosen list decide the column
 * written; then each row is put into edit, gets its new value and is posted before the walk moves
 * on. For the cost command the same step can also pass the new cost to the comparison references,
 * in the same transaction.
 */
#include "BulkPriceChange.h"

#include "PriceModel.h"
#include "data/Dataset.h"
#include "data/Session.h"
#include "numbers/Rounding.h"

#include <memory>

namespace backoffice {

// The three excluded commands work from columns alone: COSTO with MARGEN, or PRUN.
bool BulkPriceChange::takesPercent(Command c)
{
    return c != Command::SalePriceFromMargin && c != Command::ListWithoutDecimals && c != Command::ListRounded;
}

// For the other commands run() makes no commit of its own, so their changes are left to a later
// one.
bool BulkPriceChange::commitsAtEnd(Command c)
{
    return c == Command::ListFromCost || c == Command::ListFromList1 || c == Command::ListWithoutDecimals
        || c == Command::ListRounded;
}

// The list choice matters only to the List commands. ListFromList2 with list Three reads PRUN2 and
// writes PRUN3; with list Two it rewrites PRUN2 in place.
QString BulkPriceChange::column(Command c, List list)
{
    switch (c) {
    case Command::SalePrice:
    case Command::SalePriceFromCost:
    case Command::SalePriceFromMargin:
        return QStringLiteral("PRUN");
    case Command::Cost:
    case Command::CostFromSalePrice:
        return QStringLiteral("COSTO");
    default:
        return list == List::Two ? QStringLiteral("PRUN2") : QStringLiteral("PRUN3");
    }
}

void BulkPriceChange::run(Command command, const Options& options)
{
    data::Session& session = table_.session();
    session.startIfInactive();
    table_.open();
    const QString target = column(command, options.list);
    const double p = options.percent;
    // Built once and executed per article with new parameters; it stays null for every other
    // command.
    std::unique_ptr<db::Query> references;
    if (command == Command::Cost && options.updateReferences)
        references = std::make_unique<db::Query>(session.transaction(),
                                                 QStringLiteral("Update ref set costo = :ncos, FECHA = :FE where codfab = :cf"));

    table_.walk([&](data::Dataset& d) {
        auto of = [&d](const char* field) { return d.asDouble(QString::fromLatin1(field)); };
        d.edit();
        double value = 0;
        switch (command) {
        case Command::SalePrice: value = PriceModel::applyPercent(of("PRUN"), p); break;
        case Command::SalePriceFromCost: value = PriceModel::applyPercent(of("COSTO"), p); break;
        case Command::SalePriceFromMargin: value = PriceModel::priceFromMargin(of("COSTO"), of("MARGEN")); break;
        case Command::Cost: value = PriceModel::applyPercent(of("COSTO"), p); break;
        case Command::CostFromSalePrice: value = PriceModel::applyPercent(of("PRUN"), p); break;
        case Command::ListFromCost: value = PriceModel::applyPercent(of("COSTO"), p); break;
        case Command::ListFromList1: value = PriceModel::applyPercent(of("PRUN"), p); break;
        case Command::ListFromList2: value = PriceModel::applyPercent(of("PRUN2"), p); break;
        case Command::ListFromList3: value = PriceModel::applyPercent(of("PRUN3"), p); break;
        // From a PRUN of 13.50 this gives 13 and ListRounded gives 14; from 12.50 both give 12, as
        // the half goes to the even number.
        case Command::ListWithoutDecimals: value = numbers::wholePart(of("PRUN")); break;
        case Command::ListRounded: value = numbers::roundHalfEven(of("PRUN")); break;
        }
        d.setValue(target, value);
        d.post();
        if (!references)
            return;
        // A reference without a code is no article's: an empty code matches nothing.
        const QString code = d.asString(QStringLiteral("CODFAB"));
        if (!code.trimmed().isEmpty()) {
            references->setParam(QStringLiteral("ncos"), value);
            references->setParam(QStringLiteral("FE"), options.today);
            references->setParam(QStringLiteral("cf"), code);
            references->exec();
        }
    });
    // Reached only when the whole walk succeeded; an exception skips the commit.
    if (commitsAtEnd(command))
        session.commitRetaining();
}

} // namespace backoffice
