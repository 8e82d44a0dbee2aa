/*
 * Ties a fixed table of port entries to one set of link settings and offers the host's operations
 * on them. Opening returns a handler that the later calls take. Commands and read-backs check that
 * handler, then hold the entry's semaphore while they use its answer, so two threads cannot work
 * on one port's exchange at once.
 */
#pragma once

#include "Platform.h"
#include "PortEntry.h"
#include "SerialPort.h"
#include "TraceLog.h"

#include <array>
#include <cstdint>

namespace norquell {

// The port table, the global settings and the operations behind the sixteen exports.
class FiscalLink {
public:
    static constexpr int32_t kVersion = 301;
    static constexpr int kPorts = 4;

    // Both objects are kept by reference and must outlive this one.
    FiscalLink(Platform& platform, SerialLayer& serial);

    int32_t mandaPaqueteFiscal(int32_t handler, const char* command);
    int32_t ultimaRespuesta(int32_t handler, char* buffer);
    int32_t ultimoStatus(int32_t handler, uint16_t* fiscalStatus, uint16_t* printerStatus);
    int32_t openComFiscal(int32_t comNumber, int32_t mode);
    int32_t closeComFiscal(int32_t handler);
    int32_t initFiscal(int32_t handler);
    int32_t versionDllFiscal() const { return kVersion; }
    int32_t busyWaitingMode(int32_t mode);
    KeepAliveCdecl setKeepAliveHandler(KeepAliveCdecl callback);
    KeepAliveStdCall setKeepAliveHandlerStdCall(KeepAliveStdCall callback);
    int32_t protocolMode(int32_t mode);
    int32_t cambiarVelocidad(int32_t handler, int32_t baud);
    int32_t setCommandRetries(int32_t retries);
    int32_t searchPrn(int32_t handler);
    int32_t reOpenComFiscal(int32_t comNumber);
    int32_t abort(int32_t handler);

    // Process attach and detach of the loaded library.
    void attached();
    void detaching();

    // For tests and the host's diagnostics.
    const PortEntry& entry(int handler) const { return ports_.at(static_cast<size_t>(handler)); }
    const LinkSettings& settings() const { return settings_; }
    TraceLog& log() { return log_; }

private:
    static bool inRange(int32_t handler) { return handler >= 0 && handler < kPorts; }
    // Does no range check, unlike entry(), which throws std::out_of_range; test the handler first.
    PortEntry& port(int32_t handler) { return ports_[static_cast<size_t>(handler)]; }
    int openPort(int32_t comNumber);
    int getComHandle(int32_t comNumber);
    void closePort(int32_t handler);
    bool isValidHandler(int32_t handler) const;
    bool takePortSemaphore(int32_t handler);
    void releasePortSemaphore(int32_t handler);
    // Checks shared by the read-backs; 0 with the semaphore taken, else the error result.
    int enterReadBack(int32_t handler, const char* notSentText, const char* busyText);
    void cleanUp();

    Platform& platform_;
    SerialLayer& serial_;
    TraceLog log_;
    // One set for all ports: a baud rate changed through one handler also applies to the next port
    // opened.
    LinkSettings settings_;
    // closePort drops just the port object, leaving the last answer and commandSent in the entry.
    std::array<PortEntry, kPorts> ports_;
};

} // namespace norquell
