#pragma once

#include "Platform.h"

#include <cstddef>
#include <mutex>
#include <string>

namespace norquell {

// Trace lines to the file named by FILELOG, up to the level in DEBUGLEVEL (3 when unset).
// Both are read for every message. Each line opens, appends and closes the file.
class TraceLog {
public:
    static constexpr size_t kMessageSize = 700;
    static constexpr size_t kLineSize = 500;
    static constexpr long kSizeLimit = 500000;

    explicit TraceLog(Platform& platform);

    void message(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // The log path with its second-to-last character replaced by '_'; empty when too short.
    static std::string backupName(const std::string& path);

private:
    int debugLevel();
    void writeLine(const char* path, const char* text);
    int openLogFile(const char* path);

    Platform& platform_;
    std::mutex rotation_; // two threads must not rotate the same log at once
};

} // namespace norquell
