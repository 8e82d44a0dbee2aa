#pragma once
// A text file of fixed-width columns: each column starts at a chosen character position and runs to
// the next one; the blanks that pad a column are not part of its value.

#include "exchange/Reader.h"

#include <QStringList>
#include <vector>

namespace exchange {

class FixedTextReader : public Reader {
public:
    // starts: the first character of each column, counted from 0, in increasing order.
    FixedTextReader(const QString& path, std::vector<int> starts); // throws ExchangeError
    bool next(QVariantList& cells) override;
    qint64 rowNumber() const override { return row_; }

private:
    QStringList lines_;
    std::vector<int> starts_;
    qint64 row_ = 0;
};

} // namespace exchange
