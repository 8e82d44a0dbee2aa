/*
 * Keeps one printer control for the whole program in a function-local static, replaced by renew()
 * and reached by later steps through current().
 */
#include "printers/EpsonObject.h"

#include "fiscal/FiscalError.h"
#include "fiscal/PrinterProvider.h"

namespace printers {

fiscal::EpsonControl& EpsonObject::renew()
{
    auto fresh = fiscal::PrinterProvider::instance().createEpson();
    // The old control is destroyed here, so references handed out earlier become invalid.
    object_ = std::move(fresh);
    return *object_;
}

fiscal::EpsonControl& EpsonObject::current()
{
    if (!object_)
        throw fiscal::FiscalError(QStringLiteral("ImpresoraEpson"),
            QStringLiteral("No se creó el objeto de la impresora Epson: abra un documento primero"));
    return *object_;
}

EpsonObject& ImpresoraEpson()
{
    static EpsonObject object;
    return object;
}

} // namespace printers
