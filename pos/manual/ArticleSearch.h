#pragma once
// The article search window's statements: the description search (the text anywhere in ARTICULO,
// literally), the code search, and the re-order mark, which raises the article's count in the statement
// and is committed at once.

#include "db/Database.h"

#include <QString>

namespace manual {

class ArticleSearch {
public:
    // The columns the window shows or hands over; the price of the sale's list is read from them.
    static QString columns();
    // :T is the pattern of descriptionPattern().
    static QString descriptionSql();
    static QString descriptionPattern(const QString& typed);
    // :bar is the code.
    static QString codeSql();
    // "PRUN", "PRUN2" or "PRUN3" for the options' list item 0, 1 or 2 (other items read list 1).
    static QString priceColumn(int lista);

    // PEDIR "S" and one more mark; false when no article has that id. Runs through the unit runner on
    // the till's transaction and commits it (retaining), so the mark does not wait for the next sale.
    static bool mark(db::Transaction& transaction, qint64 id);
};

} // namespace manual
