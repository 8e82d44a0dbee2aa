// Scale labels: prefix, article number and value read by position; only configured prefixes count.
#include "sale/ScaleLabel.h"

#include <gtest/gtest.h>

using namespace sale;

// A label is read as two prefix digits, five of article number, five of value and an optional
// check digit. "2000123002504" splits into 20, 00123, 00250 and 4: 250 thousandths give 0.25.
// "2200123000031" has the unit prefix, so its 00003 is taken whole as 3.
TEST(ScaleLabelTest, WeightAndUnitLabelsAndWhatIsNoLabel)
{
    const ScalePrefixes defaults;
    ScalePrefixes custom;
    custom.EBALpeso = QStringLiteral("27");
    custom.EBALuni = QStringLiteral("28");
    struct Case {
        const char* entry;
        const ScalePrefixes* prefixes;
        bool isLabel;
        const char* articulo;
        // Empty in the rows that are no label; the loop moves on before it would be dereferenced.
        std::optional<double> cantidad;
    } cases[] = {
        {"2000123002504", &defaults, true, "00123", 0.25},   // 250 g, check digit not read
        {"200012300250", &defaults, true, "00123", 0.25},    // 12 characters
        {"2200123000031", &defaults, true, "00123", 3.0},    // 3 units
        {"2000123000051", &defaults, true, "00123", 0.005},  // 5 g stays 5 g
        {"2000123000000", &defaults, true, "00123", 0.0},
        {"2700042012349", &custom, true, "00042", 1.234},    // prefixes are settings
        {"2000123002504", &custom, false, "", std::nullopt}, // "20" not configured there
        {"2100123002504", &defaults, false, "", std::nullopt},
        {"7790001234567", &defaults, false, "", std::nullopt}, // an ordinary barcode
        {"20001230025", &defaults, false, "", std::nullopt},   // too short
        {"20001230025041", &defaults, false, "", std::nullopt}, // too long
        {"20%%%%%002504", &defaults, false, "", std::nullopt},  // typed wildcards are no digits
        {"20_0123002504", &defaults, false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto label = ScaleLabel::parse(QString::fromLatin1(c.entry), *c.prefixes);
        // An assertion rather than an expectation, because the lines below rely on the label being
        // there exactly when the row says so.
        ASSERT_EQ(label.has_value(), c.isLabel) << c.entry;
        if (!label)
            continue;
        EXPECT_EQ(label->articulo, QString::fromLatin1(c.articulo)) << c.entry;
        const auto q = label->quantity();
        ASSERT_TRUE(q.has_value()) << c.entry;
        EXPECT_DOUBLE_EQ(*q, *c.cantidad) << c.entry;
    }
}

// split sorts an entry by its prefix even where parse would refuse it, so the kind alone does not
// promise a quantity. "20123" is Peso but ends before the value, "123" starts with no configured
// prefix and is Otro, and "2000123002x0" has the right length but a value of "002x0", which is no
// number.
TEST(ScaleLabelTest, SplitEntryWithoutAFullValueHasNoQuantity)
{
    const ScalePrefixes p;
    const ScaleLabel l = ScaleLabel::split(QStringLiteral("20123"), p);
    EXPECT_EQ(l.kind, ScaleLabel::Kind::Peso);
    EXPECT_FALSE(l.quantity().has_value());
    EXPECT_EQ(ScaleLabel::split(QStringLiteral("123"), p).kind, ScaleLabel::Kind::Otro);
    EXPECT_FALSE(ScaleLabel::split(QStringLiteral("2000123002x0"), p).quantity().has_value());
}
