#pragma once
// The sale on the till's screen as its other windows reach it: the one sale state, the options of the
// step, the document steps that run on them and the connection. A window's step runs through runStep,
// as the screen's own steps do, so the screen shows the state after it and no second step runs meanwhile.

#include "document/SaleDocument.h"

#include <functional>

class QWidget;

namespace db {
class Transaction;
}

namespace document {

struct TillSale {
    sale::SaleState& state;
    DocumentOptions& options;
    SaleDocument& document;
    SaleSession& session;
    // The sale screen's transaction (FORMADEPAGO and CAJEROS are read on it).
    std::function<db::Transaction&()> transaction;
    // The sale screen's step runner; empty: the step alone on the state.
    std::function<void(const std::function<void()>&)> runStep;
    QWidget* parent = nullptr; // of the message boxes

    void run(const std::function<void()>& step) const
    {
        if (runStep)
            runStep(step);
        else
            step();
    }
};

} // namespace document
