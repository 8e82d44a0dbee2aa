#pragma once
// GuardarVentaCtaCte: the sale on screen charged to a customer's current account, as one FACTURAS_CC row
// with one DETALLE_CC row per line and the customer's balance stored again, all in one unit of the db
// layer's runner, committed once. The header's key comes back from its own insert.

#include "store/SaleRowWriter.h"

namespace store {

struct AccountCustomer {
    int id = 0;
    QString nombre;    // CLIENTES.NOMBRE
    QString documento; // CLIENTES.DOCUMEN
};

class AccountSaleWriter {
public:
    AccountSaleWriter(db::Transaction& transaccion, fiscal::TOSTRAK* ostrak, ui::Clock& reloj = ui::Clock::instance());

    // `venta.LNFAC` goes to NTALON, `venta.ECOV` to VENDEDOR. A sale without a described line is not stored.
    document::StoreResult GuardarVentaCtaCte(const SaleToStore& venta, const AccountCustomer& cliente);

private:
    void insertRows(const SaleRows& filas, const AccountCustomer& cliente, const DocumentNumber& numero,
        const QString& talon, int& id);

    db::Transaction& tr_;
    fiscal::TOSTRAK* ostrak_;
    ui::Clock& reloj_;
};

} // namespace store
