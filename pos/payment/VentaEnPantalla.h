#pragma once
// The sale screen as the payment-means window and the cancel panel reach it: its state and options, the
// document steps that run on them and the connection. Each step runs between copying the screen's
// widgets in and showing the result, as the other sale steps do.

#include "document/SaleDocument.h"

#include <functional>

class QWidget;

namespace db {
class Transaction;
}

namespace payment {

struct VentaEnPantalla {
    document::SaleScreenState& s;
    document::DocumentOptions& o;
    document::SaleDocument& documento;
    document::SaleSession& session;
    // The sale screen's transaction (FORMADEPAGO and CAJEROS are read on it).
    std::function<db::Transaction&()> transaccion;
    // ScreenBinding::run of the sale screen; empty: the step alone on the state.
    std::function<void(const std::function<void()>&)> enPantalla;
    QWidget* parent = nullptr; // of the message boxes

    void run(const std::function<void()>& step) const
    {
        if (enPantalla)
            enPantalla(step);
        else
            step();
    }
};

} // namespace payment
