#pragma once
// The buyer window's customer search and the write-back of the typed buyer, on the sale screen's
// transaction. Columns are read by name, so a change in the table's column order moves nothing.

#include "db/Database.h"

#include <QString>
#include <optional>

namespace invoice {

struct ClienteEncontrado {
    int id = 0;
    QString nombre, tipodoc, documen, dom, respiva;
    QString lista;  // empty when NULL
    QString idzona; // empty when NULL
};

class CustomerSearch {
public:
    // The first customer whose DOCUMEN starts with the text (the text goes as a parameter). Throws db::DbError.
    static std::optional<ClienteEncontrado> findByDocument(db::Transaction& tr, const QString& texto);

    // The fixed rows "SIN CLIENTE" and "CONSUMIDOR FINAL" stand for every unnamed buyer: no typed
    // buyer is ever written over them.
    static bool isGeneric(int id);

    // The typed name, address line 1 and number onto that customer, all three or none; then a commit
    // that keeps the transaction open. Throws db::DbError (nothing of it is then written).
    static void writeBuyer(db::Transaction& tr, int id, const QString& nombre, const QString& dom,
        const QString& documen);
};

} // namespace invoice
