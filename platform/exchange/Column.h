#pragma once
// One column of a list as the exchange formats see it: its field name, the caption shown for it and
// the kind of value it holds.

#include <QString>

namespace exchange {

enum class ValueKind { Text, Integer, Decimal, Date, Time, DateTime, Blob };

struct Column {
    QString name;
    QString caption;
    ValueKind kind = ValueKind::Text;
    int length = 0;        // characters of a text column, 0 when unknown
    int scale = 0;         // decimals of a fixed-point column
    bool computed = false; // computed by the database: exported, never written back
    bool required = false;
};

} // namespace exchange
