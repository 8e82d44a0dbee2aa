#pragma once
// The advanced search's statements and the re-order mark. A search is a starts-with match of the typed
// text, which reaches the database as a bound parameter with its "%", "_" and "\" escaped, so the text
// is matched as it stands. The mark counts in the database, so no mark is lost to a value read earlier.

#include <QDate>
#include <QString>

namespace db {
class Transaction;
}

namespace backoffice {

enum class SearchBox { Code, Description, Category };

class ArticleSearch {
public:
    static QString column(SearchBox box); // the column the box matches
    static QString order(SearchBox box);  // the rows' order
    // The LIKE pattern for the typed text (used with ESCAPE '\'): the text literally, then "%".
    static QString likePattern(const QString& typed);
    // PEDIR "S", one more mark in CANT_V_PEDIDO, FECHA_U_PED today; not committed here. False when no
    // article has that ID.
    static bool mark(db::Transaction& transaction, qint64 id, const QDate& today);
};

} // namespace backoffice
