#pragma once
// The buyer of an invoice, as the buyer window TFAC_cli hands it to the sale screen.

#include <QString>
#include <optional>

namespace document {

struct BuyerData {
    QChar letra = QLatin1Char('B');   // 'A' or 'B': the button chosen
    QString nombre = QStringLiteral("CONSUMIDOR FINAL");
    QString numero = QStringLiteral("00000000");
    QString Comboiva = QStringLiteral("5  Consumidor Final");
    QString Combodoc = QStringLiteral("7  Sin calificador");
    QString domicilio1, domicilio2;
    std::optional<int> cliente;       // the customer found, none when typed by hand
    QString lista;                    // the customer's price list
};

} // namespace document
