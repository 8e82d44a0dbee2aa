/*
 * Checks the text that formatValue gives for a value under a format, as one table of cases and one
 * loop. Each case pairs a QVariant and a Format with the exact text expected, so the result does
 * not depend on a report or a page. The cases cover rounding, blanks for null, conversion from
 * text and the default date and time patterns.
 */
#include "ReportLines.h"
#include "report/Format.h"

#include <QDateTime>

#include <gtest/gtest.h>

using report::Format;

namespace {

struct FormatCase {
    const char* what;
    QVariant value;
    Format format;
    const char* expected;
};

TEST(Format, ShowsValuesAsTheirFormatSays)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9));
    // 2.675 is held in binary as slightly less than that, so plain rounding of the stored value
    // would give 2.67; the expected 2.68 follows the decimal digits as written.
    const FormatCase cases[] = {
        {"two decimals", 12.5, Format::number(2), "12.50"},
        {"half just below in binary rounds up", 2.675, Format::number(2), "2.68"},
        {"exact half rounds away from zero", 0.125, Format::number(2), "0.13"},
        {"negative half rounds away from zero", -1.005, Format::number(2), "-1.01"},
        {"no minus zero", -0.001, Format::number(2), "0.00"},
        {"no thousands grouping", 1234567.5, Format::number(0), "1234568"},
        {"integer as number", 7, Format::number(3), "7.000"},
        {"numeric text as number", QStringLiteral("3.1"), Format::number(1), "3.1"},
        {"text that is no number stays", QStringLiteral("abc"), Format::number(2), "abc"},
        {"null is blank", QVariant(), Format::number(2), ""},
        {"date", QDate(2024, 3, 5), Format::date(), "05/03/2024"},
        {"date from a timestamp", at, Format::date(), "05/03/2024"},
        {"date from ISO text", QStringLiteral("2024-03-05"), Format::date(), "05/03/2024"},
        {"date with own pattern", QDate(2024, 3, 5), Format::date(QStringLiteral("yyyy-MM-dd")), "2024-03-05"},
        {"time", at, Format::time(), "14:07:09"},
        {"date and time", at, Format::dateTime(), "05/03/2024 14:07:09"},
        {"text of an integer", 42, Format::text(), "42"},
        {"text of a double", 1.5, Format::text(), "1.5"},
        {"text", QStringLiteral("AZÚCAR 1 KG"), Format::text(), "AZÚCAR 1 KG"},
    };
    // The loop goes on after a mismatch, and the case's description tells which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(report::formatValue(c.value, c.format), QString::fromUtf8(c.expected)) << c.what;
}

} // namespace
