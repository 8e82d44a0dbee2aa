#pragma once
// What the customers window computes on the data module's customer table: the numbers a new customer
// gets and the orders the table can be shown in.

#include <QtGlobal>

namespace db {
class Transaction;
}

namespace backoffice {

class Tdm;

class CustomerFile {
public:
    enum class Order { ByName, ByNumber }; // "NOMBRE", "NUMERO"

    explicit CustomerFile(Tdm& dm) : dm_(dm) {}

    // "select max(id) from Clientes;" (0 for an empty table).
    qint64 highestNumber() const;
    // A new customer's number: the highest plus one.
    qint64 nextNumber() const { return highestNumber() + 1; }
    void orderBy(Order order);

private:
    Tdm& dm_;
};

} // namespace backoffice
