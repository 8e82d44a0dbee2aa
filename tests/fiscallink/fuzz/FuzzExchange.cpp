// Fuzz entry: the first byte picks the settings, the rest is what the controller sends.
// Checks that no input makes the exchange, the answer parser or the read-backs misbehave.
#include "FiscalLink.h"
#include "Framing.h"
#include "MemorySerial.h"
#include "sim/FakePlatform.h"

#include <cstdlib>
#include <cstring>

using namespace norquell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    ++data;
    --size;

    test::FakePlatform platform;
    MemorySerialLayer serial;
    FiscalLink link(platform, serial);
    MemoryLine& line = serial.line(0);
    line.advanceClock = [&](int ms) { platform.advance(ms); };
    // Half the bytes wait on the line before the command (lost answers), the rest come after the packet.
    const size_t before = (flags & 0x10) ? size / 2 : 0;
    line.toLibrary.assign(data, data + before);
    bool delivered = false;
    line.onWrite = [&](const uint8_t*, size_t) {
        if (!delivered) {
            line.toLibrary.insert(line.toLibrary.end(), data + before, data + size);
            delivered = true;
        }
    };
    if (link.openComFiscal(1, (flags & 0x02) ? 1 : 0) != 0)
        std::abort();
    link.protocolMode(flags & 0x01);
    link.setCommandRetries((flags >> 2) & 0x03);

    const int32_t r = link.mandaPaqueteFiscal(0, (flags & 0x20) ? "B\xE9\xF4x" : "*");
    if (r != 0 && r != -4 && r != -9 && r != -10)
        std::abort();
    const PortEntry& entry = link.entry(0);
    if (entry.respuestaLength > framing::kAnswerSize - 1 || entry.nroPaq < 0x20 || entry.nroPaq > 0x7E ||
        (entry.nroPaq & 1))
        std::abort();

    char answer[framing::kAnswerSize + 8];
    std::memset(answer, 'Z', sizeof answer);
    if (link.ultimaRespuesta(0, answer) != 0)
        std::abort();
    if (std::strlen(answer) >= framing::kAnswerSize || answer[framing::kAnswerSize] != 'Z')
        std::abort();
    uint16_t fiscal = 0, printer = 0;
    if (link.ultimoStatus(0, &fiscal, &printer) != 0)
        std::abort();

    // The parser straight on the raw bytes, as if stored.
    uint8_t stored[framing::kAnswerSize] = {};
    const size_t n = size < sizeof stored - 1 ? size : sizeof stored - 1;
    std::memcpy(stored, data, n);
    framing::answerFields(stored, n, flags & 0x01, answer);
    framing::answerStatus(stored, n, flags & 0x01);
    return 0;
}
