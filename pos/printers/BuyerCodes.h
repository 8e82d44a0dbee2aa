#pragma once
// The buyer's VAT condition and document type as the buyer window lists them ("1  Resp. Inscripto"),
// the item a typed or stored text stands for, and the codes the Epson control takes for them.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace printers {

const QStringList& vatItems();       // Comboiva, "1  Resp. Inscripto" to "8  No categorizado"
const QStringList& documentItems(); // Combodoc, "1  CUIT" to "7  Sin calificador"

inline const QString kIvaConsumidorFinal = QStringLiteral("5  Consumidor Final");
inline const QString kDocSinCalificador = QStringLiteral("7  Sin calificador");

// The item whose number the text starts with; none when it starts with no listed number.
std::optional<QString> itemByDigit(const QStringList& items, const QString& texto);

// Epson codes from the item's number. The items all start with a digit, so their letters can never be
// read from the text itself. A condition or document without a code goes as its full item text.
QString epsonVatCode(const QString& itemIva);
// Invoice B always sends the document kind "C".
QString epsonDocumentKind(const QString& itemDocumento, QChar letra);

} // namespace printers
