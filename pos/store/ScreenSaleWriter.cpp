#include "store/ScreenSaleWriter.h"

#include "fiscal/PrinterProvider.h"
#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"

namespace store {

ScreenSaleWriter::ScreenSaleWriter(Sources sources, document::SaleWriter* pending)
    : sources_(std::move(sources)), pending_(pending)
{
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
    for (const sale::LineaVenta& row : s.Grid1) {
        sale::LineaVenta l;
        for (int c = 0; c < sale::LineaVenta::kColumnas; ++c)
            l[c] = row[c];
        v.Grid1.push_back(std::move(l));
    }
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
        fiscal::TOSTRAK* ostrak = sources_.ostrak ? sources_.ostrak() : &fiscal::PrinterProvider::instance().ostrak();
        SaleRowWriter writer(sources_.transaction(), ostrak);
        return writer.GuardarVenta(v);
    } catch (const std::exception& e) {
        // No connection to store on: nothing was written.
        return document::StoreResult::failed(ui::errorText(e));
    }
}

document::StoreResult ScreenSaleWriter::ActualizarVentaPendiente(sale::SaleState& screen,
    const document::DocumentOptions& options)
{
    return pending_ ? pending_->ActualizarVentaPendiente(screen, options) : document::StoreResult::notStored();
}

} // namespace store
