#pragma once

#include "Framing.h"
#include "SerialPort.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <semaphore>

namespace norquell {

using KeepAliveCdecl = void (*)(int32_t, int32_t);
using KeepAliveStdCall = void (*)(int32_t, int32_t);

enum class IdleHook { Busy, Pump };

// Settings shared by every port; atomics because ports may be driven from several threads.
struct LinkSettings {
    std::atomic<int32_t> baud{9600};
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
    std::atomic<int> commandRetries{3};
    std::atomic<int> busyWaiting{0};
    std::atomic<int> escFlag{0};
    std::atomic<KeepAliveCdecl> keepAlive{nullptr};
    std::atomic<KeepAliveStdCall> keepAliveStdCall{nullptr};
    std::atomic<IdleHook> idleHook{IdleHook::Busy};
};

// One entry of the port table. Work buffers live here so two ports never share one.
struct PortEntry {
    uint8_t buffer[framing::kPacketSize] = {};
    size_t bufferLength = 0;
    uint8_t respuesta[framing::kAnswerSize] = {};
    size_t respuestaLength = 0;
    uint8_t nroPaq = framing::kFirstPacketNumber;
    std::unique_ptr<SerialPort> port;
    int32_t mode = 0;
    // Made with the table, so no exchange can race to create it.
    std::binary_semaphore semaforo{1};
    // Keeps the "nothing sent yet" rule that once hung on the semaphore's existence.
    std::atomic<bool> commandSent{false};
    uint32_t processId = 0;
    std::atomic<int32_t> abortFlag{0};

    uint8_t commandCopy[framing::kPacketSize] = {};
    uint8_t lostAnswer[framing::kAnswerSize] = {};
    uint8_t earlyAnswer[framing::kEarlyAnswerSize] = {};
};

} // namespace norquell
