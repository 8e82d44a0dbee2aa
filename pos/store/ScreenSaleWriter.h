#pragma once
// The writer the sale screen's closing steps call: it gathers the sale from the screen's state, the
// options and the dialogs holding the rest of it, stores it with SaleRowWriter and answers in the
// steps' terms.

#include "store/SaleRowWriter.h"

#include "document/DocumentOptions.h"
#include "document/SaleServices.h"

#include <functional>

namespace store {

// What the payment-means, buyer and manual-line dialogs hold of the sale being stored.
struct DialogValues {
    int MEDIO = 0;                        // TFormapago: the current row's ID
    QString ecomp, edes;                  // TFormapago: number and text of the payment
    QString id = QStringLiteral("0");     // TFAC_cli: customer number
    QString edz;                          // TFAC_cli: customer zone
    QString ETALON = QStringLiteral("0"); // TFmanual: talon
    QString ECOV;                         // TFmanual: seller (the logged-in cashier's id)
};

class ScreenSaleWriter : public document::SaleWriter {
public:
    struct Sources {
        std::function<db::Transaction&()> transaction; // the sale screen's DB.transaction()
        std::function<fiscal::TOSTRAK*()> ostrak;      // empty: the printer provider's Ostrak control
        std::function<DialogValues()> dialogValues;    // empty: cash and no buyer, talon or seller
        std::function<void()> stored;                  // a sale stored: its talon and seller are done with
    };

    explicit ScreenSaleWriter(Sources sources);

    document::StoreResult GuardarVenta(sale::SaleState& screen, const document::DocumentOptions& options) override;
    document::StoreResult ActualizarVentaPendiente(sale::SaleState& screen,
        const document::DocumentOptions& options) override;

    static SaleToStore saleToStore(const sale::SaleState& screen, const document::DocumentOptions& options,
        const DialogValues& dialogValues);

private:
    fiscal::TOSTRAK* ostrak() const;
    document::StoreResult ended(document::StoreResult r) const;

    Sources sources_;
};

} // namespace store
