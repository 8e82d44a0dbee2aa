/*
 * Maps the combo's printer kind number to a back end, a caption and an Ostrak model code. The kind
 * is also the index into the list of items, so the numbers and the order of the texts must change
 * together. An unknown kind is answered with none or an empty text, not with an error.
 */
#include "printers/PrinterKind.h"

namespace printers {

bool isValidKind(int kind) { return kind >= 0 && kind < kKindCount; }

bool isOstrakKind(int kind) { return kind == kOstrakKind || kind == kOstrakOT4Kind || kind == kOstrakOT2v2Kind; }

std::optional<BackEnd> backEndFor(int kind)
{
    switch (kind) {
    case kOstrakKind:
    case kOstrakOT4Kind:
    case kOstrakOT2v2Kind: return BackEnd::Ostrak;
    case kEpsonKind: return BackEnd::Epson;
    case kNoFiscalKind: return BackEnd::NoFiscal;
    case kBematechKind: return BackEnd::Bematech;
    default: return std::nullopt;
    }
}

const QStringList& kindComboItems()
{
    // Built once, on the first call, so the returned reference stays valid for callers.
    static const QStringList items{
        QStringLiteral("0 - OSTRAK TICKET-FACTURA (OT-1. OT-2 Ver 1 o +)"),
        QStringLiteral("1 - EPSON TICKET (TMU-220 AF, TM300+, TM-2000 o +)"),
        QStringLiteral("2 - IMP. TICKETS \"NO FISCAL\".  Epson TMU-220, Bematech. "),
        QStringLiteral("3 -  OSTRAK TICKET-FACTURA OT-4"),
        QStringLiteral("4 - BEMATECH Fiscal "),
        QStringLiteral("5 - OSTRAK TICKET-FACTURA  OT-2 Ver. 2"),
    };
    return items;
}

QString openingCaption(int kind)
{
    switch (kind) {
    case kNoFiscalKind: return QStringLiteral("2 - IMP. TICKETS \"NO FISCAL\".  Epson TMU-220, Bematech.");
    case kBematechKind: return QStringLiteral("4 -  BEMATECH Fiscal");
    // The range test guards at(), which must not be given an index outside the list.
    default: return isValidKind(kind) ? kindComboItems().at(kind) : QString();
    }
}

std::optional<int> ostrakModelCode(int kind, ModelPlace place)
{
    // Columns: kinds 0, 3, 4, 5; 0 means nothing is written. Kinds 1 and 2 never write one.
    struct Row {
        int k0, k3, k4, k5;
    };
    // First the place picks the row, then the kind picks the column. Kind 5 gives 25 at
    // TicketOpening, but at InvoiceOpening its column holds 0 and the result is none.
    Row row{};
    switch (place) {
    case ModelPlace::TicketOpening: row = {9, 32, 0, 25}; break;
    case ModelPlace::InvoiceOpening: row = {2, 32, 0, 0}; break;
    case ModelPlace::KindChosen: row = {9, 32, 8, 25}; break;
    case ModelPlace::OptionsShown: row = {2, 32, 8, 0}; break;
    }
    int code = 0;
    switch (kind) {
    case kOstrakKind: code = row.k0; break;
    case kOstrakOT4Kind: code = row.k3; break;
    case kBematechKind: code = row.k4; break;
    case kOstrakOT2v2Kind: code = row.k5; break;
    default: break;
    }
    if (code == 0)
        return std::nullopt;
    return code;
}

} // namespace printers
