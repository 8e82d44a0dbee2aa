/*
 * Carries one command to a serial device and brings back its answer, using framed packets,
 * checksums and single-byte acknowledgements. run builds the packet once, sends it until getAck
 * sees an ACK, then waits in getAnswer for the framed answer and checks its packet number. Below
 * them, readByte and sendBytes limit each wait by a timeout. Buffers and the current packet number
 * live in the PortEntry, so they outlast the object, and the number moves on only after a matching
 * answer. Abort requests are tested between steps and end the exchange early.
 */
#include "CommandExchange.h"

#include "CodePage.h"
#include "norquell.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace norquell {

using namespace framing;

CommandExchange::CommandExchange(PortEntry& entry, int handler, LinkSettings& settings, TraceLog& log,
                                 Platform& platform)
    : entry_(entry)
    , handler_(handler)
    , settings_(settings)
    , log_(log)
    , platform_(platform)
{
}

int CommandExchange::run(const char* command, size_t length, int sendsPerCycle, bool esc)
{
    // Kept for the whole exchange: the packet is built with it, and the place of the command code
    // in the answer depends on it.
    esc_ = esc;
    uint8_t* copy = entry_.commandCopy;
    // commandCopy must have room for length + 1 bytes, because the closing zero is added for the
    // conversion and the log.
    std::memcpy(copy, command, length);
    copy[length] = 0;
    if (entry_.mode == 1 && length > 1) {
        // The command code is never converted, and the first 0xF4 keeps its value.
        const void* f4 = std::memchr(copy, 0xF4, length);
        codepage::ansiToOem(copy + 1, length - 1);
        if (f4)
            copy[static_cast<const uint8_t*>(f4) - copy] = 0xF4;
    }
    // Built once, outside the loops, so every resend carries the same packet number.
    armaPaquete(copy, length);

    // A new cycle starts only when the command was acknowledged but no matching answer came. With
    // 2 cycles and 3 sends per cycle, a silent device gets 3 sends and the call ends; one that
    // acknowledges at once but never answers gets 2. A retry count of 0 sends nothing and returns
    // NORQUELL_NO_ANSWER.
    for (int cycle = 0; cycle < settings_.commandRetries.load(); ++cycle) {
        log_.message(3, "Testeando BufferEmpty()... ");
        if (!bufferEmpty()) {
            log_.message(2, "ACKeando respuestas perdidas...");
            size_t stored = 0;
            // Answers left over from an earlier exchange are acknowledged, logged and dropped, so
            // that they are not taken for the answer to this command. The first result other than
            // 0 ends the loop.
            while (getAnswer(entry_.lostAnswer, kAnswerSize, &stored) == 0) {
                sendByte(ACK);
                log_.message(2, "Respuesta perdida: %s", reinterpret_cast<char*>(entry_.lostAnswer));
            }
        }

        bool acked = false;
        for (int attempt = 0; attempt < sendsPerCycle && !acked; ++attempt) {
            if (aborted()) {
                log_.message(2, "Aborci\xF3n para MandaPaquete (Bucle)");
                return NORQUELL_ABORTED;
            }
            log_.message(1, "Envio el comando: %s", reinterpret_cast<char*>(entry_.buffer));
            if (sendPacket() != 0) {
                log_.message(2, "Error enviando el comando");
                // A failed send uses up one of the attempts, as a NAK or a timeout does.
                continue;
            }
            log_.message(2, "Espero el ACK");
            int r = getAck();
            if (aborted()) {
                log_.message(1, "MandaPaquete retorna por aborci\xF3n");
                return NORQUELL_ABORTED;
            }
            if (r == ACK) {
                log_.message(1, "ACK a comando");
                acked = true;
            } else {
                log_.message(1, "%s esperando ACK", r == NAK ? "NAK" : "TIMEOUT");
            }
        }
        if (!acked) {
            log_.message(1, "Demasiados reintentos esperando el ACK. Retorna ERROR.");
            return NORQUELL_NO_ANSWER;
        }

        for (int wait = 0; wait < sendsPerCycle; ++wait) {
            log_.message(3, "A esperar la respuesta");
            // Cleared on every pass so that nothing of a rejected or mismatched answer remains
            // behind a shorter one.
            std::memset(entry_.respuesta, 0, sizeof entry_.respuesta);
            entry_.respuestaLength = 0;
            int r = getAnswer(entry_.respuesta, kAnswerSize, &entry_.respuestaLength);
            if (r == 0) {
                log_.message(1, "Vino la respuesta <%s>; Mando ACK", reinterpret_cast<char*>(entry_.respuesta));
                if (sendByte(ACK) != 0) {
                    log_.message(2, "Error enviando ACK a la respuesta");
                    continue;
                }
                // Byte 0 is the STX that waitAnswer stores, so the packet number is at 1. An
                // answer with another number has already been acknowledged; it is logged and the
                // loop waits for the next one. If 40 is expected and 39 arrives, nroPaq stays 40.
                uint8_t sequence = entry_.respuesta[1];
                if (sequence == entry_.nroPaq) {
                    // Advanced for an error answer too, since the exchange itself was completed.
                    entry_.nroPaq = nextPacketNumber(entry_.nroPaq);
                    return entry_.respuesta[commandOffset(esc_)] == kErrorCommand ? NORQUELL_ERROR_ANSWER : NORQUELL_OK;
                }
                log_.message(2, "Err Nro Paq Espero %d, vino %d", entry_.nroPaq, sequence);
            } else if (r == -1) {
                // The answer was damaged, too long or lost among stray bytes; the NAK asks for it
                // again without resending the command.
                log_.message(2, "Mando NAK a la respuesta");
                sendByte(NAK);
            } else if (r == NORQUELL_NO_ANSWER) { // timed out waiting for it
                log_.message(2, "TIMEOUT recibiendo la respuesta");
                if (aborted()) {
                    log_.message(2, "Se aborta");
                    return NORQUELL_ABORTED;
                }
                // Leaves the waiting loop, so the next cycle sends the command again.
                break;
            } else {
                log_.message(2, "Aborci\xF3n MandaPaq desde GetAnswer");
                return NORQUELL_ABORTED;
            }
        }
        log_.message(2, "ReEnvio comando ...");
    }
    log_.message(2, "MandaPaqueteFiscal retorna ERROR");
    return NORQUELL_NO_ANSWER;
}

void CommandExchange::armaPaquete(const uint8_t* command, size_t length)
{
    log_.message(2, "Arma paquete <%s>", reinterpret_cast<const char*>(command));
    entry_.bufferLength = buildPacket(entry_.nroPaq, esc_, command, length, entry_.buffer);
    log_.message(1, "Buffer a transmitir: <%s>", reinterpret_cast<char*>(entry_.buffer));
}

void CommandExchange::idle()
{
    if (settings_.idleHook.load() == IdleHook::Pump)
        platform_.pumpMessages();
}

int CommandExchange::readByte()
{
    SerialPort* port = entry_.port.get();
    if (!port)
        return -2;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
    // gives 32 ms.
    const uint32_t start = platform_.tickCount();
    for (;;) {
        uint8_t byte = 0;
        int r = port->read(byte);
        if (r > 0)
            return byte;
        // -1 is kept for a timeout, so a port error with that value is turned into -2.
        if (r < 0)
            return r == -1 ? -2 : r;
        uint32_t elapsed = platform_.tickCount() - start;
        if (elapsed >= kByteTimeoutMs)
            return -1;
        idle();
        // Waits in short slices, never past the time left, so that idle gets a turn between them.
        port->waitReadable(static_cast<int>(std::min<uint32_t>(kByteTimeoutMs - elapsed, kIdleSliceMs)));
    }
}

int CommandExchange::sendBytes(const uint8_t* data, size_t length)
{
    SerialPort* port = entry_.port.get();
    if (!port)
        return -1;
    // The time limit covers the whole block, not each write.
    const uint32_t start = platform_.tickCount();
    while (length > 0) {
        int n = port->write(data, length);
        if (n < 0)
            return -1;
        // A write may take only part of the data: if 4 of 10 bytes are accepted, the next call
        // starts at the fifth with 6 to go. A result of 0 just waits for room.
        data += n;
        length -= static_cast<size_t>(n);
        if (length == 0)
            break;
        uint32_t elapsed = platform_.tickCount() - start;
        if (elapsed >= kByteTimeoutMs)
            return -1;
        port->waitWritable(static_cast<int>(std::min<uint32_t>(kByteTimeoutMs - elapsed, kIdleSliceMs)));
    }
    return 0;
}

int CommandExchange::sendByte(uint8_t byte)
{
    if (!entry_.port) {
        log_.message(3, "Handler (%d) invalido", handler_);
        return -1;
    }
    return sendBytes(&byte, 1);
}

int CommandExchange::sendPacket()
{
    if (!entry_.port) {
        log_.message(2, "Error: Handler %d no inicializado", handler_);
        return -1;
    }
    if (sendBytes(entry_.buffer, entry_.bufferLength) != 0) {
        log_.message(1, "Error mandando paquete");
        return -1;
    }
    return 0;
}

bool CommandExchange::bufferEmpty()
{
    // A missing port counts as empty, so run skips the draining and the error shows up when
    // sending.
    return !entry_.port || entry_.port->bytesWaiting() == 0;
}

void CommandExchange::keepAlive(uint8_t byte)
{
    const int32_t code = byte;
    // Each pointer is loaded once, so the null test, the call and the log line use the same value
    // even if the setting changes meanwhile. Both callbacks are called when both are set.
    KeepAliveCdecl cdeclCallback = settings_.keepAlive.load();
    KeepAliveStdCall stdCallback = settings_.keepAliveStdCall.load();
    try {
        if (cdeclCallback)
            cdeclCallback(code, handler_);
        if (stdCallback)
            stdCallback(code, handler_);
    } catch (...) {
        log_.message(1, "Puntero KeepAlive Inv\xA0lido [%x %x]",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(cdeclCallback)),
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(stdCallback)));
    }
    log_.message(1, "%s", byte == DC2 ? "DC2" : "DC4");
}

int CommandExchange::getAck()
{
    int garbage = 0;
    for (;;) {
        int b = readByte();
        if (b == -1) {
            log_.message(1, "Getting ACK: TIMEOUT");
            return -1;
        }
        if (aborted()) {
            log_.message(2, "Aborci\xF3n para GetAck");
            return NORQUELL_ABORTED;
        }
        // An answer that comes ahead of the ACK is read into its own buffer, leaving respuesta
        // alone. It is acknowledged or refused here, and the loop keeps waiting for the ACK to the
        // command.
        if (b == STX) {
            log_.message(2, "Esperando ACK recibo STX. A esperar respuesta:");
            size_t stored = 0;
            if (waitAnswer(entry_.earlyAnswer, kEarlyAnswerSize, &stored) == 0) {
                log_.message(2, "ACK a respuesta");
                sendByte(ACK);
            } else {
                log_.message(2, "NAK a respuesta");
                sendByte(NAK);
            }
        } else if (b == ACK || b == NAK) {
            log_.message(1, "Recibo %s", b == ACK ? "ACK" : "NAK");
            return b;
        } else if (b == DC2 || b == DC4) {
            // Not counted as garbage, and the next readByte starts a fresh timeout, so a device
            // that keeps sending these holds the wait open.
            keepAlive(static_cast<uint8_t>(b));
        } else if (++garbage > kGarbageLimit) {
            log_.message(2, "Demasiada basura esperando ACK");
            return -1;
        }
    }
}

int CommandExchange::getAnswer(uint8_t* buffer, size_t size, size_t* stored)
{
    int garbage = 0;
    for (;;) {
        int b = readByte();
        if (b == -1) {
            log_.message(1, "TIMEOUT esperando STX");
            return NORQUELL_NO_ANSWER;
        }
        // The STX has been consumed by now, which is why waitAnswer writes it into the buffer
        // itself.
        if (b == STX)
            return waitAnswer(buffer, size, stored);
        if (b == DC2 || b == DC4) {
            if (aborted()) {
                log_.message(2, "Aborci\xF3n para KeepAlive/GetAnswer");
                return NORQUELL_ABORTED;
            }
            keepAlive(static_cast<uint8_t>(b));
            continue;
        }
        if (aborted()) {
            log_.message(2, "Aborci\xF3n para GetAnswer");
            return NORQUELL_ABORTED;
        }
        if (++garbage > kGarbageLimit) {
            log_.message(2, "Demasiada basura esperando STX");
            return -1;
        }
    }
}

int CommandExchange::waitAnswer(uint8_t* buffer, size_t size, size_t* stored)
{
    size_t n = 0;
    buffer[n++] = STX;
    *stored = n;
    // The sum runs from STX to ETX, both included, and wraps at 16 bits to fit four hex digits.
    // For STX, "A" and ETX it is 0x02 + 0x41 + 0x03 = 0x46, sent as "0046".
    uint16_t sum = STX;
    for (;;) {
        // Keeps one place for the closing zero: with a size of 10, at most 9 bytes are stored, and
        // the ninth must be the ETX.
        if (n >= size - 1) {
            log_.message(2, "Out of buffer esperando ETX");
            return -1;
        }
        int b = readByte();
        if (aborted()) {
            log_.message(2, "Aborci\xF3n para WaitAnswer");
            return NORQUELL_ABORTED;
        }
        // Tested before the byte is stored or added, since a negative result is not data.
        if (b < 0) {
            log_.message(1, "Armando paquete: TIMEOUT");
            return NORQUELL_NO_ANSWER;
        }
        buffer[n++] = static_cast<uint8_t>(b);
        *stored = n;
        sum = static_cast<uint16_t>(sum + b);
        if (b == ETX) {
            // Ends the answer as text for the log; the checksum digits that follow are never
            // stored in the buffer.
            buffer[n] = 0;
            return verifyChecksum(sum);
        }
    }
}

int CommandExchange::verifyChecksum(uint16_t sum)
{
    uint8_t digits[4] = {};
    bool failed = false;
    for (auto& digit : digits) {
        int b = readByte();
        if (aborted()) {
            log_.message(2, "Aborci\xF3n para Verify_Checksum");
            return NORQUELL_ABORTED;
        }
        if (b < 0) {
            log_.message(1, "TIMEOUT esperando CheckSum");
            failed = true;
            break;
        }
        // Lower-case digits are accepted by raising them first. The test for b < 0 has to come
        // earlier, because toupper takes only byte values and EOF.
        digit = static_cast<uint8_t>(std::toupper(b));
        if (!std::isxdigit(digit)) {
            log_.message(2, "Basura esperando CheckSum");
            failed = true;
            break;
        }
    }
    // A digit that is late or not hexadecimal fails the check whatever the sum, and the -1 makes
    // the caller answer with a NAK.
    bool ok = !failed && hexField4(digits, 4) == sum;
    log_.message(1, "Checksum: %s", ok ? "OK" : "FAIL");
    return ok ? 0 : -1;
}

} // namespace norquell
