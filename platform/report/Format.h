#pragma once
// How a field shows its value.

#include <QString>
#include <QVariant>

namespace report {

struct Format {
    enum class Kind { Text, Number, Date, Time, DateTime };
    Kind kind = Kind::Text;
    int decimals = 2;  // Number
    QString pattern;   // Date, Time, DateTime (QDateTime patterns); empty gives the usual Argentine form

    static Format text() { return {}; }
    static Format number(int decimals) { return {Kind::Number, decimals, {}}; }
    static Format date(QString pattern = {}) { return {Kind::Date, 0, std::move(pattern)}; }
    static Format time(QString pattern = {}) { return {Kind::Time, 0, std::move(pattern)}; }
    static Format dateTime(QString pattern = {}) { return {Kind::DateTime, 0, std::move(pattern)}; }
};

// Null shows as an empty text; a value that does not fit the format shows as it stands.
QString formatValue(const QVariant& value, const Format& format);

// Rounds halves away from zero as printed amounts expect (2.675 gives "2.68").
QString formatNumber(double value, int decimals);

} // namespace report
