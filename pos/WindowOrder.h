#pragma once
// The windows the till creates at start-up, in the one order they are created: the sale screen first,
// the connection dialog second. A window whose issue has not landed has no factory yet and is skipped.

#include <QString>
#include <vector>

namespace pos {

struct WindowEntry {
    int number;
    const char* className;
    const char* caption;
};

const std::vector<WindowEntry>& startupWindows();

} // namespace pos
