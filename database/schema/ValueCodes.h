#pragma once
// Values the programs write into the coded columns of the shared database. One program writes a value,
// another reads it, so they are spelled once, here. Texts are UTF-8; the db layer stores them as
// Windows-1252.

namespace codes {

// FACTURAS.NCUPON: the kind of document; FACTURAS_CC.NCUPON is always CurrentAccount.
namespace document {
inline constexpr const char* FinalConsumer = "C"; // final-consumer ticket
inline constexpr const char* InvoiceA = "A";
inline constexpr const char* InvoiceB = "B";
inline constexpr const char* Quote = "P";         // non-fiscal
inline constexpr const char* DeliveryNote = "R";  // on an Ostrak printer
inline constexpr const char* ShiftClosing = "X";  // no lines; left out of totals
inline constexpr const char* CurrentAccount = "CC";
} // namespace document

// FACTURAS.MEDIO = FORMADEPAGO.ID; rows 0 to 4 exist in every database.
namespace payment {
inline constexpr int Cash = 0;
inline constexpr int Card = 1;
inline constexpr int Cheque = 2;
inline constexpr int Vouchers = 3; // vouchers and coupons
inline constexpr int Other = 4;
inline constexpr int First = Cash;
inline constexpr int Last = Other;

// FACTURAS.FPAGO: prefix by means, then the number, " ", the label and the text.
inline constexpr const char* CashText = "CONTADO: ";
inline constexpr const char* CardText = "TARJETA:  Nº: ";
inline constexpr const char* ChequeText = "CHEQUE:  Nº: ";
inline constexpr const char* VouchersText = "BONOS-CUPON:  Nº: ";
inline constexpr const char* OtherText = "OTROS:  Nº: ";
inline constexpr const char* CardNameLabel = " Nombre: ";
inline constexpr const char* ChequeBankLabel = " Banco: ";
inline constexpr const char* DescriptionLabel = " Descripción: ";
inline constexpr const char* UnknownMeansText = "CONTADO";
inline constexpr const char* ShiftClosingText = "CIERRE DE TURNO ";
} // namespace payment

// FACTURAS.TURNO: morning when the hour of storing is 12 or less.
namespace shift {
inline constexpr const char* Morning = "MAÑANA";
inline constexpr const char* Afternoon = "TARDE";
inline constexpr int LastMorningHour = 12;
inline constexpr const char* forHour(int hour) { return hour <= LastMorningHour ? Morning : Afternoon; }
} // namespace shift

// FACTURAS.PENDIENTE and NTALON.
namespace pending {
inline constexpr int Pending = 1;
inline constexpr int Completed = 0;
inline constexpr const char* NoTalon = "0";
} // namespace pending

inline constexpr int MarkedPaidInstalments = 1; // FACTURAS.NCUOTAS

// FACTURAS.IDCLI and COMPRADOR without an identified buyer; both customer rows exist in every database.
namespace customer {
inline constexpr int FinalConsumer = 1;
inline constexpr int ShiftClosing = 0;
inline constexpr const char* FinalConsumerName = "CONSUMIDOR FINAL";
inline constexpr int DefaultZone = 1; // FACTURAS.ZONACLI when the buyer has none
inline constexpr int Zones[] = {1, 2, 3}; // CLIENTES.IDZONA is picked from these
} // namespace customer

inline constexpr int DefaultTill = 1; // FACTURAS.IDCA, DETALLE.CAJA_NUM, FACTURAS_CC.IDCA, FONDO.CAJA

// DETALLE.ARTZIP texts of special lines, and DETALLE.CODFAB of a bottle voucher.
namespace line {
inline constexpr const char* ReturnOf = "DEVOLUCION DE: ";
inline constexpr const char* ReturnOfPlu = "DEVOLUCION DE PLU: ";
inline constexpr const char* Cancelled = "Devolucion: "; // with the article text, cut to 19 characters
inline constexpr int CancelledMaxLength = 19;
inline constexpr const char* Discount = "DESCUENTO";
inline constexpr const char* Surcharge = "RECARGO";
inline constexpr const char* BottleVoucher = "VALE ENVASES";
inline constexpr const char* BottleVoucherCode = "100";
inline constexpr const char* BottleArticleCode = "ENVASE"; // ARTICULOS.CODFAB that prices a voucher
} // namespace line

// ARTICULOS columns.
namespace article {
inline constexpr const char* Reorder = "S";        // PEDIR
inline constexpr const char* NotVerified = "NO";   // VERIFICADO, quick load
inline constexpr int FlagSet = 1;                  // PESABLE, ESCOMBO, ENDEPOSITO, OFERTA, IMPRIME_ETIQUETA
inline constexpr int FlagClear = 0;
inline constexpr double Vat21 = 21;                // PIVA
inline constexpr double Vat105 = 10.5;
inline constexpr double Vat0 = 0;
} // namespace article

// CLIENTES.TIPODOC and PROVEED.TIPODOC items: digit, two blanks, label.
namespace documentType {
inline constexpr const char* Items[] = {
    "1  CUIT", "2  Libreta de E.", "3  Libreta Cívica", "4  D. N. I",
    "5  Pasaporte", "6  Cédula de Id.", "7  Sin calificador",
};
} // namespace documentType

// CLIENTES.RESPIVA and PROVEED.RESPIVA items.
namespace vatCondition {
inline constexpr const char* Items[] = {
    "1  Resp. Inscripto", "2  Resp. No Inscripto", "3  Exento", "4  No Responsable",
    "5  Consumidor Final", "6  Resp. No I. v.b.u.", "7  Resp. Monotributo", "8  No categorizado",
};
} // namespace vatCondition

// CLIENTES.LISTA: price lists 1 to 3 and their names.
namespace priceList {
inline constexpr int Public = 1;
inline constexpr int List2 = 2;
inline constexpr int List3 = 3;
inline constexpr const char* Names[] = {"Precio publico", "Lista 2", "Lista 3"};
} // namespace priceList

// CAJEROS.TIPO.
namespace role {
inline constexpr const char* Administrator = "ADMINISTRADOR"; // default for a new user
inline constexpr const char* User = "USUARIO";                // till only
inline constexpr const char* Storeroom = "DEPOSITO";          // back office in deposit mode
} // namespace role

// COMPRAS columns.
namespace purchase {
inline constexpr const char* Paid = "P";  // ESTADO
inline constexpr const char* Owed = "D";
inline constexpr const char* Conditions[] = {"CONTADO", "CTA. CORRIENTE", "CHEQUE", "OTROS "}; // CONDICION
inline constexpr const char* Letters[] = {"A", "B", "C"}; // TIPOFAC
} // namespace purchase

inline constexpr int ItemisedCategory = 1;   // RUBROS.IMPRIME_DETALLE
inline constexpr int ApplySurcharge = 1;     // FORMADEPAGO.RECARGO
inline constexpr const char* CashFund = "FONDO DE CAJA";     // FONDO.DESCRIPCION
inline constexpr const char* PaymentOnAccount = "PAGO A CUENTA"; // PAGOS_CC.DETALLE default
inline constexpr int PointValue = 0;         // PUNTOS.VALOR_PUNTO, always written 0

} // namespace codes
