#pragma once

#include "Platform.h"
#include "SerialPort.h"

#include <string>

namespace norquell {

// Serial lines through POSIX termios, raw, without flow control.
class TermiosSerialLayer final : public SerialLayer {
public:
    explicit TermiosSerialLayer(Platform& platform);
    std::unique_ptr<SerialPort> open(int index, const LineSettings& settings) override;
    // NORQUELL_COMn when set, else /dev/ttyS(n-1).
    std::string devicePath(int index);

private:
    Platform& platform_;
};

} // namespace norquell
