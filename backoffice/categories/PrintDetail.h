#pragma once
// IMPRIME_DETALLE of a category: 1 makes the till itemise the category in its detailed cash report.

#include <QVariant>

namespace data {
class Dataset;
}

namespace backoffice {

class PrintDetail {
public:
    static bool checked(const QVariant& value) { return !value.isNull() && value.toInt() == 1; }
    // A click on the check box: the current row to 1 unless it was 1, else to 0, posted.
    static void toggle(data::Dataset& categories);
};

} // namespace backoffice
