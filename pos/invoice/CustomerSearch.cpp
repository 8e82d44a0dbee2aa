/*
 * Finds a customer by the start of the document number and writes a typed buyer back to a customer
 * row. Both work on the caller's transaction; the search only reads, while the write-back ends by
 * committing it.
 */
#include "invoice/CustomerSearch.h"

#include "schema/ValueCodes.h"

namespace invoice {

namespace {

QString textOrEmpty(const db::Query& q, const QString& column)
{
    // NULL becomes an empty text, so callers need no NULL check of their own.
    const QVariant v = q.value(column);
    if (v.isNull() || !v.isValid())
        return QString();
    return v.toString();
}

void update(db::Transaction& tr, const QString& set, const QString& param, const QString& value, int id)
{
    db::Query q(tr, QStringList{set, QStringLiteral("where ID = :IDC;")}.join(QLatin1Char('\n')));
    q.setParam(param, value);
    q.setParam(QStringLiteral("IDC"), id);
    q.exec();
}

} // namespace

std::optional<ClienteEncontrado> CustomerSearch::findByDocument(db::Transaction& tr, const QString& texto)
{
    // Several customers can share a prefix; the order by ID makes the lowest ID win. The text
    // "2030" is sent as "2030%", and an empty text as "%", which matches any DOCUMEN that is not
    // NULL.
    db::Query q(tr, QStringLiteral("select * from CLIENTES where DOCUMEN like :DOC order by ID"));
    q.setParam(QStringLiteral("DOC"), texto + QLatin1Char('%'));
    q.exec();
    if (!q.next())
        return std::nullopt;
    ClienteEncontrado c;
    c.id = int(q.asInt(QStringLiteral("ID")));
    c.nombre = textOrEmpty(q, QStringLiteral("NOMBRE"));
    c.tipodoc = textOrEmpty(q, QStringLiteral("TIPODOC"));
    c.documen = textOrEmpty(q, QStringLiteral("DOCUMEN"));
    c.dom = textOrEmpty(q, QStringLiteral("DOM"));
    c.respiva = textOrEmpty(q, QStringLiteral("RESPIVA"));
    c.lista = textOrEmpty(q, QStringLiteral("LISTA"));
    c.idzona = textOrEmpty(q, QStringLiteral("IDZONA"));
    q.close();
    return c;
}

bool CustomerSearch::isGeneric(int id)
{
    return id == codes::customer::FinalConsumer || id == codes::customer::ShiftClosing;
}

void CustomerSearch::writeBuyer(db::Transaction& tr, int id, const QString& nombre, const QString& dom,
    const QString& documen)
{
    const QString punto = QStringLiteral("COMPRADOR_CLIENTE");
    // The savepoint undoes just these three updates on a failure and leaves the earlier work of
    // the sale's transaction in place.
    tr.savepoint(punto);
    try {
        update(tr, QStringLiteral("Update clientes set Nombre = :no"), QStringLiteral("no"), nombre, id);
        update(tr, QStringLiteral("Update clientes set Dom = :do"), QStringLiteral("do"), dom, id);
        update(tr, QStringLiteral("Update clientes set Documen = :doc"), QStringLiteral("doc"), documen, id);
        tr.releaseSavepoint(punto);
    } catch (...) {
        tr.rollbackToSavepoint(punto);
        throw;
    }
    // Commits everything pending on the transaction, not the three updates alone.
    tr.commitRetaining();
}

} // namespace invoice
