#pragma once
// "&OK" of the payment-means window: the sale closed on the printer with the means (and its surcharge on
// an Ostrak ticket or invoice), then stored, printed and reset by the sale screen's own payment step.
// A close the printer refused leaves the sale and its document open for another try.

#include "payment/PaymentMeans.h"
#include "document/TillSale.h"

#include "document/DocumentPrinter.h"

namespace payment {

struct MeansCharge {
    PaymentMeansRow means;
    QString ecomp; // "Num. de Comprobante"
    QString edes;  // "Descripción/Comentario"
    double num1 = 0; // paid with the means; the rest is cash
};

class PaymentByMeans {
public:
    explicit PaymentByMeans(const document::TillSale& sale) : sale_(sale) {}

    // The amount due with this means on the sale as it stands.
    double amountDue(const PaymentMeansRow& medio) const;
    // Trailer line 11 of the Ostrak printer: the means and the amount paid with it.
    void setMeansLine(const PaymentMeansRow& medio, double num1);
    // Runs on the sale screen's state. True when the sale was closed and stored.
    bool charge(const MeansCharge& payment);

    static QString meansLineText(const PaymentMeansRow& medio, double num1);

private:
    document::PrinterOutcome closeOnPrinter(const MeansCharge& c, double total, double recargo, double num2);
    void addSurcharge(const PaymentMeansRow& medio, double recargo, double total);

    document::TillSale sale_;
};

} // namespace payment
