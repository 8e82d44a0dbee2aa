/*
 * Runs fiscal printer commands over up to four serial ports and keeps each port's last answer for
 * later reading. A handler is the COM number minus one and indexes the port table. A host opens a
 * port, sends a command through a CommandExchange built for that one call, then reads the answer
 * or its status words from the same entry. Sending and reading back take the port's semaphore,
 * while abort only raises a flag so that it can reach a running exchange.
 */
#include "FiscalLink.h"

#include "CodePage.h"
#include "norquell.h"
#include "CommandExchange.h"

#include <cstring>

namespace norquell {

using namespace framing;

namespace {
unsigned pointerBits(const void* p)
{
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(p));
}
} // namespace

FiscalLink::FiscalLink(Platform& platform, SerialLayer& serial)
    : platform_(platform)
    , serial_(serial)
    , log_(platform)
{
}

bool FiscalLink::isValidHandler(int32_t handler) const
{
    return inRange(handler) && ports_[static_cast<size_t>(handler)].port != nullptr;
}

// COM1 to COM4 become handlers 0 to 3, so COM5 gives 4 and is refused. Callers recognise an error
// by its negative value.
int FiscalLink::openPort(int32_t comNumber)
{
    log_.message(1, "Open port COM%d...", comNumber);
    const int32_t handler = comNumber - 1;
    if (!inRange(handler)) {
        log_.message(2, "Port err\xA2neo %d", handler);
        return NORQUELL_FAILED;
    }
    PortEntry& entry = port(handler);
    if (entry.port) {
        log_.message(2, "Intento de abrir port inicializado. Retorno ERROR");
        return NORQUELL_PORT_TAKEN;
    }
    LineSettings line{settings_.baud.load(), settings_.parity, settings_.dataBits, settings_.stopBits};
    std::unique_ptr<SerialPort> opened = serial_.open(handler, line);
    if (!opened) {
        log_.message(1, "Librer\xA1" "a de comunicaciones no pudo crear el objeto");
        return NORQUELL_NO_PORT_OBJECT;
    }
    if (int status = opened->status(); status < 0) {
        // The failed object is dropped here, so a later open of the same port can succeed.
        log_.message(1, "Error %d abriendo puerto", status);
        if (status == kPortInUse) {
            log_.message(2, "Windows dice que ya est\xA0 abierto");
            return NORQUELL_PORT_TAKEN;
        }
        return NORQUELL_FAILED;
    }
    // Reached only with a working port, so a failed open leaves the entry as it was. The sequence
    // restarts at 0x20, which cambiarVelocidad has to undo.
    entry.port = std::move(opened);
    entry.nroPaq = kFirstPacketNumber;
    std::memset(entry.buffer, 0, sizeof entry.buffer);
    entry.bufferLength = 0;
    log_.message(3, "OpenPort OK, PortNumber %d", handler);
    return handler;
}

void FiscalLink::closePort(int32_t handler)
{
    if (isValidHandler(handler)) {
        log_.message(2, "Cierro el puerto %d", handler + 1);
        port(handler).port.reset();
    } else {
        log_.message(3, "Intento de cerrar puerto no abierto (Handler %d)", handler);
    }
}

int FiscalLink::getComHandle(int32_t comNumber)
{
    log_.message(1, "Get Com Handle port COM%d...", comNumber);
    const int32_t handler = comNumber - 1;
    if (!inRange(handler)) {
        log_.message(2, "Port erroneo %d", handler);
        return NORQUELL_FAILED;
    }
    if (port(handler).port) {
        log_.message(2, "El port estaba abierto. Retorna el Handle");
        return handler;
    }
    log_.message(2, "El port no estaba abierto. Retorno ERROR");
    return NORQUELL_NOT_OPEN;
}

// With busy waiting on, blocks until the port is free; otherwise a taken port gives false at once.
// After true the caller must call releasePortSemaphore on every path out, or later callers block
// or are refused.
bool FiscalLink::takePortSemaphore(int32_t handler)
{
    auto& semaphore = port(handler).semaforo;
    if (settings_.busyWaiting.load() != 0) {
        semaphore.acquire();
        return true;
    }
    return semaphore.try_acquire();
}

void FiscalLink::releasePortSemaphore(int32_t handler)
{
    port(handler).semaforo.release();
}

int32_t FiscalLink::openComFiscal(int32_t comNumber, int32_t mode)
{
    log_.message(2, "OpenComFiscal COM%d.", comNumber);
    int handler = openPort(comNumber);
    if (handler < 0) {
        log_.message(1, "Error abriendo COM%d", comNumber);
        return handler;
    }
    PortEntry& entry = port(handler);
    entry.mode = mode;
    log_.message(3, "OK: Handler %d Mode %s", handler, mode == 1 ? "ANSI" : "ASCII");
    log_.message(3, "A BusyWaitingMode");
    // Opening any port turns waiting on for all of them, so a host that prefers an immediate busy
    // result must call busyWaitingMode(0) after the open.
    busyWaitingMode(1);
    entry.processId = platform_.processId();
    return handler;
}

int32_t FiscalLink::reOpenComFiscal(int32_t comNumber)
{
    log_.message(2, "ReOpenComFiscal COM%d.", comNumber);
    int handler = getComHandle(comNumber);
    if (handler < 0)
        log_.message(1, "Error re-abriendo COM%d", comNumber);
    else
        log_.message(3, "OK: Handler %d", handler);
    return handler;
}

int32_t FiscalLink::closeComFiscal(int32_t handler)
{
    if (inRange(handler))
        port(handler).processId = 0;
    log_.message(3, "CloseComFiscal: Cierro Handler %d", handler);
    closePort(handler);
    return 0;
}

int32_t FiscalLink::initFiscal(int32_t handler)
{
    log_.message(3, "Entro en InitFiscal");
    if (!inRange(handler)) {
        log_.message(1, "Puerto err\xA2neo (%d)", handler);
        return NORQUELL_FAILED;
    }
    PortEntry& entry = port(handler);
    if (!entry.port) {
        log_.message(1, "Puerto no inicializado (%d)", handler);
        return NORQUELL_NOT_OPEN;
    }
    log_.message(2, "Init Status Request #1:");
    if (mandaPaqueteFiscal(handler, "*") < 0)
        log_.message(2, "Error en primer intento");
    // Checked before the second request because mandaPaqueteFiscal clears the flag once it has the
    // port, which would lose the abort.
    if (entry.abortFlag.load() != 0) {
        log_.message(2, "InitFiscal abortado");
        return NORQUELL_ABORTED;
    }
    entry.nroPaq = nextPacketNumber(entry.nroPaq);
    log_.message(2, "Init Status Request #2:");
    return mandaPaqueteFiscal(handler, "*");
}

int32_t FiscalLink::busyWaitingMode(int32_t mode)
{
    log_.message(2, "BusyWaitingMode %s", mode == 0 ? "OFF" : "ON");
    settings_.busyWaiting = mode == 1 ? 1 : 0;
    settings_.idleHook = mode == 0 ? IdleHook::Pump : IdleHook::Busy;
    return 0;
}

KeepAliveCdecl FiscalLink::setKeepAliveHandler(KeepAliveCdecl callback)
{
    settings_.keepAlive = callback;
    return callback;
}

KeepAliveStdCall FiscalLink::setKeepAliveHandlerStdCall(KeepAliveStdCall callback)
{
    settings_.keepAliveStdCall = callback;
    return callback;
}

// The flag governs both framing and reading back: the answer's fields start at offset 4 without
// ESC and 5 with it. Changing it between a command and its read-back therefore shifts where the
// stored answer is read.
int32_t FiscalLink::protocolMode(int32_t mode)
{
    settings_.escFlag = mode;
    return mode;
}

// The port takes its speed at opening, so the change is a close and a reopen with the new rate.
// When the reopen fails, the port stays closed and the new rate stays in the settings.
int32_t FiscalLink::cambiarVelocidad(int32_t handler, int32_t baud)
{
    if (!isValidHandler(handler)) {
        log_.message(2, "Error: Handler %d no inicializado", handler);
        return NORQUELL_FAILED;
    }
    log_.message(1, "Cambio velocidad a %ld", static_cast<long>(baud));
    settings_.baud = baud;
    PortEntry& entry = port(handler);
    // openPort resets the sequence number, so it is saved here and put back once the port is open
    // again.
    const uint8_t sequence = entry.nroPaq;
    // closePort rather than closeComFiscal, which would clear processId and hide the port from
    // cleanUp.
    closePort(handler);
    int rc = openPort(handler + 1);
    if (rc < 0) {
        log_.message(1, "Cambio de baudios fall\xA2 (rc %d)", rc);
        return NORQUELL_FAILED;
    }
    entry.nroPaq = sequence;
    return 0;
}

int32_t FiscalLink::setCommandRetries(int32_t retries)
{
    return settings_.commandRetries.exchange(retries);
}

// Probes the rates from slowest to fastest and stops at the first where a status request returns
// 0. On success the port is left open at the returned rate; otherwise the last rate set stays in
// the settings.
int32_t FiscalLink::searchPrn(int32_t handler)
{
    static constexpr int32_t kRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};
    const int saved = settings_.commandRetries.exchange(1);
    int32_t found = -1;
    for (int32_t rate : kRates) {
        cambiarVelocidad(handler, rate);
        if (mandaPaqueteFiscal(handler, "*") == 0) {
            found = rate;
            break;
        }
    }
    // Restored before the result is examined, so both returns below leave the caller's setting in
    // place.
    settings_.commandRetries = saved;
    if (found < 0) {
        log_.message(2, "El controlador fiscal NO fue encontrado !");
        return NORQUELL_FAILED;
    }
    log_.message(2, "Controlador fiscal detectado a %ld baudios", static_cast<long>(found));
    return found;
}

// Does not take the semaphore, because the exchange to be stopped is holding it. The flag lasts
// until the next command that obtains the port clears it.
int32_t FiscalLink::abort(int32_t handler)
{
    log_.message(3, "Llega un pedido de abortar");
    if (inRange(handler))
        port(handler).abortFlag = 1;
    return 0;
}

int32_t FiscalLink::mandaPaqueteFiscal(int32_t handler, const char* command)
{
    const int sendsPerCycle = settings_.commandRetries.load() == 1 ? 1 : 3;
    if (!isValidHandler(handler)) {
        log_.message(2, "Error PortNumber %d, Puertos[PortNumber].Port %d", handler, 0);
        return NORQUELL_SEND_NOT_OPEN;
    }
    PortEntry& entry = port(handler);
    // A bad command is refused before it can touch the exchange in progress or the line.
    if (!command) {
        log_.message(1, "Comando nulo. Retorno ERROR");
        return NORQUELL_FAILED;
    }
    const bool esc = settings_.escFlag.load() != 0;
    const size_t limit = maxCommandLength(esc);
    // Looks at no more than one byte past the limit, enough to tell that a command is too long.
    // The limit is 492 bytes, or 491 with ESC.
    const size_t length = strnlen(command, limit + 1);
    if (length > limit) {
        log_.message(1, "Comando demasiado largo (mas de %d bytes). Retorno ERROR", static_cast<int>(limit));
        return NORQUELL_FAILED;
    }
    // Set before waiting for the port, so a read-back made during the first exchange waits or is
    // told busy instead of being told nothing was sent.
    entry.commandSent = true;
    if (!takePortSemaphore(handler)) {
        log_.message(2, "Intento de mandar un paquete mientras se est\xA0 procesando (Handler %d, Buffer [%.30s])",
                     handler, command);
        return NORQUELL_BUSY;
    }
    // Cleared only once the port is ours: a refused caller must not eat the Abort of the running exchange.
    entry.abortFlag = 0;
    int result = CommandExchange(entry, handler, settings_, log_, platform_).run(command, length, sendsPerCycle, esc);
    releasePortSemaphore(handler);
    return result;
}

// On a non-zero result the semaphore is not held, so the caller returns at once and must not
// release it.
int FiscalLink::enterReadBack(int32_t handler, const char* notSentText, const char* busyText)
{
    if (!isValidHandler(handler))
        return NORQUELL_FAILED;
    if (!port(handler).commandSent) {
        log_.message(2, "%s", notSentText);
        return NORQUELL_NOT_OPEN;
    }
    if (!takePortSemaphore(handler)) {
        log_.message(2, "%s", busyText);
        return NORQUELL_BUSY;
    }
    return 0;
}

// Copies the fields, not the whole packet; buffer must have room for them and a NUL, since no size
// is passed.
int32_t FiscalLink::ultimaRespuesta(int32_t handler, char* buffer)
{
    // The two "not sent yet" texts differ in code page, as they always have.
    if (int refused = enterReadBack(handler, "A\xFAn no se ha mandado ning\xFAn paquete",
                                    "Intento de recuperar respuesta mientras se est\xA0 procesando"))
        return refused;
    PortEntry& entry = port(handler);
    // The semaphore is already held here, so this exit has to release it too.
    if (!buffer) {
        log_.message(1, "Puntero Inv\xA0lido [%x]", pointerBits(buffer));
        releasePortSemaphore(handler);
        return NORQUELL_BAD_POINTER;
    }
    answerFields(entry.respuesta, entry.respuestaLength, settings_.escFlag.load() != 0, buffer);
    if (entry.mode == 1)
        codepage::oemToAnsi(buffer);
    log_.message(1, "Devuelvo respuesta: <%s>", buffer);
    releasePortSemaphore(handler);
    return 0;
}

// The printer word is the first field of the answer and the fiscal word the second, the reverse of
// the parameter order. Both pointers are required; with either one null, neither is written.
int32_t FiscalLink::ultimoStatus(int32_t handler, uint16_t* fiscalStatus, uint16_t* printerStatus)
{
    if (int refused = enterReadBack(handler, "A\xA3n no se ha mandado ning\xA3n paquete",
                                    "Intento de recuperar status mientras se est\xA0 procesando"))
        return refused;
    PortEntry& entry = port(handler);
    log_.message(1, "Buffer: %s", reinterpret_cast<char*>(entry.respuesta));
    if (!fiscalStatus || !printerStatus) {
        log_.message(1, "Puntero Inv\xA0lido [%x, %x]", pointerBits(fiscalStatus), pointerBits(printerStatus));
        releasePortSemaphore(handler);
        return NORQUELL_BAD_POINTER;
    }
    StatusWords words = answerStatus(entry.respuesta, entry.respuestaLength, settings_.escFlag.load() != 0);
    *printerStatus = words.printer;
    *fiscalStatus = words.fiscal;
    log_.message(2, "Ret OK: Printer Status [%04Xh] [%d] Fiscal Status [%04Xh] [%d]", words.printer, words.printer,
                 words.fiscal, words.fiscal);
    releasePortSemaphore(handler);
    return 0;
}

void FiscalLink::attached()
{
    log_.message(2, "DLL 32 bits Versi\xA2n %d", kVersion);
}

void FiscalLink::detaching()
{
    log_.message(2, "Llamo a CleanUp");
    cleanUp();
}

// Closes only ports marked with the current process id. After a fork the child's id differs, so
// its detach leaves the ports its parent opened alone.
void FiscalLink::cleanUp()
{
    const uint32_t self = platform_.processId();
    for (int32_t handler = 0; handler < kPorts; ++handler) {
        if (port(handler).processId == self)
            closeComFiscal(handler);
    }
}

} // namespace norquell
