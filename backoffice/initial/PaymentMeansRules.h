#pragma once
// What a payment-means row (FORMADEPAGO) must be when it is saved or deleted.

#include <QVariant>

namespace data {
class Dataset;
}

namespace backoffice {

// FORMADEPAGO rows 0 to 4 are the payment means the tills look up by number.
class PaymentMeansRules {
public:
    static bool isFixed(const QVariant& id);
    // Before a post: a number is required; `numeroAnterior` is the row's number before the edit
    // (null for a new row), which a fixed row must keep.
    static void beforePost(data::Dataset& means, const QVariant& previousNumber);
    static void beforeDelete(data::Dataset& means);
};

} // namespace backoffice
