/*
 * Gathers the sale screen, the options and the dialogs' values into one SaleToStore, hands it to a
 * row writer and returns that writer's result. Both storing methods ask for the transaction at the
 * moment of the call and turn a standard exception into a failed result. Storing at once may clear
 * the screen or reset its price list; storing as pending changes the buyer only in the gathered
 * copy.
 */
#include "store/ScreenSaleWriter.h"

#include "store/PendingSaleWriter.h"

#include "fiscal/PrinterProvider.h"
#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"

namespace store {

ScreenSaleWriter::ScreenSaleWriter(Sources sources) : sources_(std::move(sources)) {}

fiscal::TOSTRAK* ScreenSaleWriter::ostrak() const
{
    // Only an empty function falls back to the provider; whatever a set one returns, null
    // included, is passed on.
    return sources_.ostrak ? sources_.ostrak() : &fiscal::PrinterProvider::instance().ostrak();
}

document::StoreResult ScreenSaleWriter::ended(document::StoreResult r) const
{
    if (r.isStored() && sources_.stored)
        sources_.stored();
    return r;
}

SaleToStore ScreenSaleWriter::saleToStore(const sale::SaleState& s, const document::DocumentOptions& o,
    const DialogValues& d)
{
    SaleToStore v;
    v.CHKPRES = o.CHKPRES;
    v.ncaja = o.ncaja;
    v.impresora = o.impresora;
    v.LLetra = s.LLetra;
    v.Grid1.reserve(s.Grid1.size());
    for (const sale::LineaVenta& row : s.Grid1)
        v.Grid1.push_back(row);
    v.LabTOTAL = s.LabTOTAL;
    v.Ednombre = s.Ednombre;
    v.EdCuit = s.EdCuit;
    v.ChkPag = s.ChkPag;
    v.LNFAC = s.LNFAC;
    v.MEDIO = d.MEDIO;
    v.ecomp = d.ecomp;
    v.edes = d.edes;
    v.id = d.id;
    v.edz = d.edz;
    v.ETALON = d.ETALON;
    v.ECOV = d.ECOV;
    return v;
}

document::StoreResult ScreenSaleWriter::GuardarVenta(sale::SaleState& screen,
    const document::DocumentOptions& options)
{
    // With storing switched off nothing is written, but a quote can still clear the screen: that
    // takes both borrarpantalla and a printer kind other than kNoFiscalKind.
    if (!options.CHKPRES) {
        if (screen.LLetra == QLatin1String(codes::document::Quote) && options.borrarpantalla
            && options.impresora.TipoImpresora != printers::kNoFiscalKind)
            screen.clearScreen();
        return document::StoreResult::notStored();
    }
    const SaleToStore v = saleToStore(screen, options, sources_.dialogValues ? sources_.dialogValues() : DialogValues{});
    // A lettered document's buyer brought its price list; the next sale starts on the public one.
    if (v.LLetra != QLatin1String(codes::document::FinalConsumer))
        screen.Edlista = QStringLiteral("1");

    try {
        return ended(SaleRowWriter(sources_.transaction(), ostrak()).GuardarVenta(v));
    } catch (const std::exception& e) {
        // No connection to store on: nothing was written.
        return document::StoreResult::failed(ui::errorText(e));
    }
}

document::StoreResult ScreenSaleWriter::ActualizarVentaPendiente(sale::SaleState& screen,
    const document::DocumentOptions& options)
{
    SaleToStore v = saleToStore(screen, options, sources_.dialogValues ? sources_.dialogValues() : DialogValues{});
    using namespace codes::document;
    // A ticket or quote goes to the final consumer; an invoice to the customer on the sale screen.
    if (v.LLetra == QLatin1String(FinalConsumer) || v.LLetra == QLatin1String(Quote)) {
        // These constants replace the dialog's customer number and the screen's name and CUIT.
        v.id = QString::number(codes::customer::FinalConsumer);
        v.Ednombre = QString::fromUtf8(codes::customer::FinalConsumerName);
        v.EdCuit = QStringLiteral("0000000");
    } else {
        // The number on the screen overrides the one from the buyer dialog, while the name and
        // CUIT stay as copied from the screen.
        v.id = screen.NUMCLI;
    }
    // True only for a quote with CHECKSTOCKPEDIDO off; any other letter gives false whatever the
    // option says.
    const bool reservar = v.LLetra == QLatin1String(Quote) && !options.CHECKSTOCKPEDIDO;
    try {
        return ended(PendingSaleWriter(sources_.transaction(), ostrak()).ActualizarVentaPendiente(v, reservar));
    } catch (const std::exception& e) {
        return document::StoreResult::failed(ui::errorText(e));
    }
}

} // namespace store
