#pragma once
// The sale on the till's screen as its other windows reach it: the one sale state, the options of the
// step, the document steps that run on them and the connection. A window's step runs through run, as
// the screen's own steps do: the screen shows the state after it, and while any step of the sale runs
// (a message box of it open) another is refused.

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
    std::function<bool(const std::function<void()>&)> runStep;
    QWidget* parent = nullptr; // of the message boxes

    // False when the step did not run: another step of the sale is running.
    bool run(const std::function<void()>& step) const
    {
        if (runStep)
            return runStep(step);
        step();
        return true;
    }
};

} // namespace document
