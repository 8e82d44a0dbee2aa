#pragma once
// The sale on screen charged to a customer's current account, beside its dialog TFcc: the customer
// validated by the document number typed, the credit still available, and Insert: the credit checked
// again as stored now, the document closed once on the printer, the sale stored with the balance
// (GuardarVentaCtaCte) and the screen readied for the next sale. A sale whose close printed but whose
// storing failed stays on screen; Insert stores it again without a second close.

#include "account/CustomerCredit.h"

#include "document/TillSale.h"
#include "options/TillOptions.h"
#include "store/ScreenSaleWriter.h"

#include <QString>

#include <functional>
#include <optional>

namespace account {

// What TFcc shows.
struct AccountView {
    QString Lnombre, Lcuit, Lres;
    QString CREMAX = QStringLiteral("0.00");
    QString DISPONIBLE = QStringLiteral("0.00");
    QString DBEdit1; // the customer's id
    QString DBText1; // "SALDO CREDITO ACTUAL"
    bool BINS = false;
};

class AccountSale {
public:
    // dialogValues: the sale screen writer's source, for the seller; empty: the options' "Textp2".
    AccountSale(const document::TillSale& sale, pos::TillOptions& options,
        std::function<store::DialogValues()> dialogValues = {});

    // bcli and Enter: the customer whose DOCUMEN is the text. False when none was found (an empty text
    // clears the customer without a word; any other is told).
    bool validate(const QString& documen);
    // BINS and Ins. True when the sale was stored.
    bool insert();
    // No customer: the labels empty, the amounts "0.00", Insert disabled.
    void clear();

    const AccountView& view() const { return view_; }
    const std::optional<CustomerCredit>& customer() const { return customer_; }

    static QString unknownText() { return QStringLiteral("No existe el cliente, o No tiene autorización para comprar a cuenta!"); }
    static QString emptyText()
    {
        return QStringLiteral("No existen articulos facturados, \npor lo tanto no hay nada que incluir en una cuenta corriente");
    }
    static QString overCreditText(double total, double available);

private:
    void show(const CustomerCredit& c);
    void resetScreen();

    document::TillSale sale_;
    pos::TillOptions& options_;
    std::function<store::DialogValues()> dialogValues_;
    std::optional<CustomerCredit> customer_;
    AccountView view_;
};

} // namespace account
