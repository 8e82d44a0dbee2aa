#pragma once
// The sale screen's line writers: the code entry (code, barcode or scale label), the article picked in
// the search window, the bottle voucher, and the grid's delete and edit commands. A line reaches the
// grid only after its printer accepted the item.

#include "db/Database.h"
#include "sale/ItemPrinter.h"
#include "sale/LinePrompts.h"
#include "sale/SaleLinePricer.h"
#include "sale/SaleState.h"
#include "sale/SaleSettings.h"

#include <QString>

#include <functional>

namespace ui {
class DialogService;
}

namespace sale {

enum class EntryResult {
    Added,
    Unknown,         // not found or not priceable: the manual-line question was asked
    WrongScaleLabel, // a weighed article without a configured scale prefix
    OverMaximum,     // the sale would reach `max_total`
    PrinterRefused,  // the printer did not take the item
    Failed,          // search pick or voucher that could not run (message shown)
    Busy,            // asked again while an entry was still running (its message box took the focus)
};

namespace texts {
inline const QString kUnknownCaption = QStringLiteral("El código ingresado es incorrecto!");
inline const QString kUnknownText = QStringLiteral(
    " El código es incorrecto o el producto no se encuentra cargado en la base de artículos.\n"
    "Desea facturarlo manualmente?");
inline const QString kScalePrefix =
    QStringLiteral("Verifique en la ficha de Opciones -> Otras Opciones los códigos de balanzas");
inline const QString kScaleMismatch = QStringLiteral(
    "La configuración del código impreso por la balanza y la ficha de opciones del programa no coinciden!\n"
    "No se puede facturar el artículo.");
inline const QString kOverMaximum = QStringLiteral(
    "El producto/s actual superan el máximo permitido en el total.\nEsta operación no está permitida!!!");
inline const QString kPrinterCaption = QStringLiteral("Error de impresora");
// %1: the printer's own text.
inline const QString kPrinterRefused =
    QStringLiteral("La impresora no aceptó el artículo: %1\nEl artículo no se agregó a la venta.");
inline const QString kNoEnvase = QStringLiteral("No se encuentra cargado el artículo con código ENVASE.");
inline const QString kNoSearchArticle = QStringLiteral("No se encuentra el artículo elegido en la base de artículos.");
inline const QString kNoPrice = QStringLiteral("El artículo elegido no tiene precio en la lista de precios.");
} // namespace texts

class SaleLineEntry {
public:
    using TransactionSource = std::function<db::Transaction&()>; // started when none is active
    using SettingsSource = std::function<SaleSettings()>;        // read at each entry

    // The entry reads and writes `state`; its message boxes open over `parent`.
    SaleLineEntry(TransactionSource transaction, SettingsSource settings, SaleState& state, LinePrompts& prompts,
        QWidget* parent = nullptr);

    // Tests replace the system beep, the 2 ms pauses and the dialog service.
    void setBeep(std::function<void()> beep) { beep_ = std::move(beep); }
    void setPause(std::function<void()> pause);
    void setDialogs(ui::DialogService* dialogs) { dialogs_ = dialogs; }

    EntryResult codeEntry(const QString& entry);  // the hidden button `ok`
    EntryResult searchPick(qint64 articleId);     // `sincodigo` with the search window's `EditID`
    // The scale window's line: the weighed article at the sale's price list, the weight as quantity,
    // no prompt; priced, guarded and printed as a code entry.
    EntryResult weighedEntry(const Articulo& a, double weight);
    EntryResult bottleVoucher();                  // Ctrl+E
    void deleteSelectedLines(const std::set<int>& rows); // Ctrl+Del "Borrar Articulo": Grid1's selection
    void deleteAllLines();                        // Del "Borrar todos los articulos"
    void cellEdited();                            // a finished cell edit of either grid

private:
    EntryResult priceAndAdd(const QString& entry, const Articulo& a, const SaleSettings& s);
    EntryResult addGuarded(const PricedLine& p, const Articulo& a, const QString& codigo, const SaleSettings& s);
    EntryResult addPrinted(const PricedLine& p, const LineaVenta& row, const QString& codigo,
        const SaleSettings& s, const QString& miniDescripcion);
    void afterLine(double iva);
    void unknownCode();
    void refreshTotal();
    void clearCode(bool focus);
    ui::DialogService& dialogs() const;

    TransactionSource transaction_;
    ArticleStatements statements_; // the code entry's lookups, prepared once per transaction
    SettingsSource settings_;
    SaleState& state_;
    QWidget* parent_;
    LinePrompts& prompts_;
    ItemPrinter printer_;
    std::function<void()> beep_;
    std::function<void()> pause_;
    ui::DialogService* dialogs_ = nullptr;
    bool busy_ = false;
};

} // namespace sale
