#pragma once
// The printer kinds of the options' combo (TipoImpresora is the combo's item index), the back end each
// one drives and the Ostrak model codes written at each place.

#include <QString>
#include <QStringList>
#include <optional>

namespace printers {

enum class BackEnd { Ostrak, Epson, NoFiscal, Bematech };

constexpr int kKindCount = 6;
constexpr int kOstrakKind = 0;     // OT-1, OT-2 version 1
constexpr int kEpsonKind = 1;
constexpr int kNoFiscalKind = 2;   // the plain ticket printer
constexpr int kOstrakOT4Kind = 3;
constexpr int kBematechKind = 4;
constexpr int kOstrakOT2v2Kind = 5; // OT-2 version 2

bool isValidKind(int kind);
bool isOstrakKind(int kind); // 0, 3 and 5
std::optional<BackEnd> backEndFor(int kind);

// The combo's items, in kind order, as the options window shows them.
const QStringList& kindComboItems();
// The combo's text set when a ticket or invoice is opened (kinds 2 and 4 read differently from their item).
QString openingCaption(int kind);

enum class ModelPlace {
    TicketOpening,  // F12
    InvoiceOpening, // F10
    KindChosen,     // a kind chosen in the options combo
    OptionsShown,   // the options window shown
};
// The Ostrak `Modelo` to write before the printer is started; none when nothing is written.
std::optional<int> ostrakModelCode(int kind, ModelPlace place);

} // namespace printers
