// The sixteen exports over one library-wide FiscalLink on the Linux services.
#include "norquell.h"

#include "FiscalLink.h"
#include "TermiosSerial.h"

namespace {

// Members are built in this order: serial is given platform, and link is given both by reference,
// so moving link up would hand it objects not yet constructed.
struct LoadedLibrary {
    norquell::LinuxPlatform platform;
    norquell::TermiosSerialLayer serial{platform};
    norquell::FiscalLink link{platform, serial};
};

// Never destroyed: the detach hook may run after static destructors of the host.
LoadedLibrary* loaded = nullptr;

// Creates the shared object on first use and returns the same one afterwards. The load hook below
// normally makes that first call, before the host gets to an export.
norquell::FiscalLink& link()
{
    if (!loaded)
        loaded = new LoadedLibrary;
    return loaded->link;
}

__attribute__((constructor)) void processAttach()
{
    link().attached();
}

// Runs at unload or process exit and closes the ports still marked with this process's id.
__attribute__((destructor)) void processDetach()
{
    link().detaching();
}

} // namespace

extern "C" {

// Arguments pass through unchanged; the handler, null and length checks are made in
// FiscalLink::mandaPaqueteFiscal.
int32_t NORQUELL_STDCALL MandaPaqueteFiscal(int32_t handler, const char* command)
{
    return link().mandaPaqueteFiscal(handler, command);
}

int32_t NORQUELL_STDCALL UltimaRespuesta(int32_t handler, char* buffer)
{
    return link().ultimaRespuesta(handler, buffer);
}

int32_t NORQUELL_STDCALL UltimoStatus(int32_t handler, uint16_t* fiscalStatus, uint16_t* printerStatus)
{
    return link().ultimoStatus(handler, fiscalStatus, printerStatus);
}

int32_t NORQUELL_STDCALL OpenComFiscal(int32_t comNumber, int32_t mode)
{
    return link().openComFiscal(comNumber, mode);
}

int32_t NORQUELL_STDCALL CloseComFiscal(int32_t handler)
{
    return link().closeComFiscal(handler);
}

int32_t NORQUELL_STDCALL InitFiscal(int32_t handler)
{
    return link().initFiscal(handler);
}

int32_t NORQUELL_STDCALL VersionDLLFiscal(void)
{
    return link().versionDllFiscal();
}

int32_t NORQUELL_STDCALL BusyWaitingMode(int32_t mode)
{
    return link().busyWaitingMode(mode);
}

// Returns the callback just installed, not the one it replaces, so a host cannot use the result to
// restore an earlier handler.
NorquellKeepAlive NORQUELL_STDCALL SetKeepAliveHandler(NorquellKeepAlive callback)
{
    return link().setKeepAliveHandler(callback);
}

NorquellKeepAliveStdCall NORQUELL_STDCALL SetKeepAliveHandlerStdCall(NorquellKeepAliveStdCall callback)
{
    return link().setKeepAliveHandlerStdCall(callback);
}

int32_t NORQUELL_STDCALL ProtocolMode(int32_t mode)
{
    return link().protocolMode(mode);
}

int32_t NORQUELL_STDCALL CambiarVelocidad(int32_t handler, int32_t baud)
{
    return link().cambiarVelocidad(handler, baud);
}

// Unlike the handler setters, returns the value that was in force before the call.
int32_t NORQUELL_STDCALL SetCommandRetries(int32_t retries)
{
    return link().setCommandRetries(retries);
}

int32_t NORQUELL_STDCALL SearchPrn(int32_t handler)
{
    return link().searchPrn(handler);
}

int32_t NORQUELL_STDCALL ReOpenComFiscal(int32_t comNumber)
{
    return link().reOpenComFiscal(comNumber);
}

int32_t NORQUELL_STDCALL Abort(int32_t handler)
{
    return link().abort(handler);
}

} // extern "C"
