/*
 * Reads an invoice's payment figures, records cash payments and toggles the invoice's state, all
 * on the caller's transaction. recordCash checks both typed texts before it writes and then
 * commits through the callback it is given, whereas switchState leaves the commit to its caller.
 */
#include "SupplierPayments.h"

#include "numbers/Rounding.h"

namespace backoffice {

PaymentFigures SupplierPayments::figures(db::Transaction& transaction, qint64 invoiceId)
{
    db::Query q(transaction, QStringLiteral(
        "select COMPRA_TOTAL, PAGOS_CONTADO, PAGOS_CHEQUES, PAGOS_SALDOS from VPAGOS where ID = :id"));
    q.setParam(QStringLiteral("id"), invoiceId);
    q.exec();
    PaymentFigures f;
    if (q.next()) {
        f.total = q.asDouble(QStringLiteral("COMPRA_TOTAL"));
        // Cash of 100 and cheques of 50 give 150 paid. The balance comes from the view and is not
        // derived here.
        f.paid = q.asDouble(QStringLiteral("PAGOS_CONTADO")) + q.asDouble(QStringLiteral("PAGOS_CHEQUES"));
        f.balance = q.asDouble(QStringLiteral("PAGOS_SALDOS"));
    }
    return f;
}

qint64 SupplierPayments::recordCash(db::Transaction& transaction, const QString& invoiceText,
    const QString& amountText, const QDate& date, const std::function<void()>& commit)
{
    bool ok = false;
    // Spaces around the number are accepted, but "12a" or an empty text clears ok.
    const qint64 invoice = invoiceText.trimmed().toLongLong(&ok);
    qint64 supplier = 0;
    if (ok) {
        db::Query q(transaction, QStringLiteral("select IDPROV from COMPRAS where ID = :id"));
        q.setParam(QStringLiteral("id"), invoice);
        q.exec();
        // From here ok means that the invoice exists, so one check below covers both unreadable
        // and unknown numbers. The supplier is taken from the invoice, not from the user, so the
        // payment cannot name a different one.
        ok = q.next();
        if (ok)
            supplier = q.asInt(QStringLiteral("IDPROV"));
    }
    if (!ok)
        throw PaymentInputError(QStringLiteral("El Nº de asiento \"%1\" no corresponde a ninguna factura de compras.")
                .arg(invoiceText));
    const auto amount = numbers::parseNumber(amountText);
    if (!amount)
        throw PaymentInputError(QStringLiteral("El pago contado \"%1\" no es un número válido.").arg(amountText));

    db::Query insert(transaction, QStringLiteral(
        "insert into PAGOSPRO (ID, IDPROV, PAGO_CONTADO, FECHA, ID_FAC_COMPRAS) "
        "values (0, :prov, :pago, :fecha, :fac) returning ID"));
    insert.setParam(QStringLiteral("prov"), supplier);
    insert.setParam(QStringLiteral("pago"), *amount);
    insert.setParam(QStringLiteral("fecha"), date);
    insert.setParam(QStringLiteral("fac"), invoice);
    insert.exec();
    // The key is read before the commit, so it does not depend on the result outliving it.
    const qint64 key = insert.value(0).toLongLong();
    commit();
    return key;
}

QString SupplierPayments::switchState(db::Transaction& transaction, qint64 invoiceId)
{
    // A null ESTADO does not equal 'D' either, so it becomes 'D'. Switching and reading back
    // happen in one statement.
    db::Query q(transaction, QStringLiteral(
        "update COMPRAS set ESTADO = iif(ESTADO = 'D', 'P', 'D') where ID = :id returning ESTADO"));
    q.setParam(QStringLiteral("id"), invoiceId);
    q.exec();
    return q.value(0).toString();
}

} // namespace backoffice
