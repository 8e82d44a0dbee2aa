#include "store/ScreenSaleWriter.h"

#include "fiscal/PrinterProvider.h"
#include "schema/ValueCodes.h"
#include "ui/ErrorText.h"

namespace store {

ScreenSaleWriter::ScreenSaleWriter(Fuentes fuentes, document::SaleWriter* pendientes)
    : fuentes_(std::move(fuentes)), pendientes_(pendientes)
{
}

SaleToStore ScreenSaleWriter::venta(const sale::SaleState& s, const document::DocumentOptions& o,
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
    const SaleToStore v = venta(screen, options, fuentes_.dialogos ? fuentes_.dialogos() : DialogValues{});
    // A lettered document's buyer brought its price list; the next sale starts on the public one.
    if (v.LLetra != QLatin1String(codes::document::FinalConsumer))
        screen.Edlista = QStringLiteral("1");

    try {
        fiscal::TOSTRAK* ostrak = fuentes_.ostrak ? fuentes_.ostrak() : &fiscal::PrinterProvider::instance().ostrak();
        SaleRowWriter escritor(fuentes_.transaccion(), ostrak);
        return escritor.GuardarVenta(v);
    } catch (const std::exception& e) {
        // No connection to store on: nothing was written.
        return document::StoreResult::failed(ui::errorText(e));
    }
}

document::StoreResult ScreenSaleWriter::ActualizarVentaPendiente(sale::SaleState& screen,
    const document::DocumentOptions& options)
{
    return pendientes_ ? pendientes_->ActualizarVentaPendiente(screen, options) : document::StoreResult::notStored();
}

} // namespace store
