#pragma once
// The payment means of FORMADEPAGO and the amounts the payment-means window works out from them: the
// total with the means' surcharge, the amount due and the cash remainder.

#include "document/DocumentOptions.h"
#include "sale/SaleState.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Transaction;
}

namespace payment {

struct PaymentMeansRow {
    int ID = 0;          // FACTURAS.MEDIO
    QString NOMBRE;
    int RECARGO = 0;     // non-zero: the means carries the surcharge POR_RECARGO
    double POR_RECARGO = 0;
    QByteArray IMAGEN;

    bool hasSurcharge() const { return RECARGO != 0; }
};

// The rows of FORMADEPAGO in the table's natural order. Throws db::DbError.
std::vector<PaymentMeansRow> readPaymentMeans(db::Transaction& transaccion);

// The description of the surcharge line a means adds to the sale grid ("RECARGO % 10.00").
QString surchargeDescription(double porcentaje);
bool isSurchargeLine(const sale::LineaVenta& row);

// Surcharges go only on a fiscal document that takes the general adjustment: a ticket or invoice on an
// Ostrak printer, once per sale. Elsewhere the means is charged at the plain total.
bool surchargeApplies(const sale::SaleState& s, const document::DocumentOptions& o);

// The surcharge of a means on a total, in cents rounded (0 for a means without surcharge).
double surchargeAmount(const PaymentMeansRow& medio, double total);
// `Ltotal2`: the total with the means' surcharge where one applies, else the total itself.
double totalWithSurcharge(const PaymentMeansRow& medio, double total, bool seAplica);

// `num1` as typed: a number between 0 and the amount due. None, with the cashier's message, otherwise.
QString amountMessage(double adeudado);
std::optional<double> readAmount(const QString& texto, double adeudado, QString* mensaje = nullptr);

} // namespace payment
