#pragma once

#include "FiscalLink.h"
#include "MemorySerial.h"
#include "sim/ControllerModel.h"
#include "sim/FakePlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace norquell::test {

inline Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A folder under the system's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/norquell-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines of a log without their time stamps.
inline std::vector<std::string> logTexts(const std::string& path)
{
    std::vector<std::string> texts;
    std::string all = readFile(path);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        texts.push_back(line.size() >= 16 ? line.substr(16) : line);
        start = end + 2;
    }
    return texts;
}

// Puts a scripted controller at the far end of one in-memory line; empty waits advance the clock.
inline void wireController(MemorySerialLayer& serial, int index, ControllerModel& model, FakePlatform& platform)
{
    MemoryLine& l = serial.line(index);
    l.advanceClock = [&platform](int ms) { platform.advance(ms); };
    l.onWrite = [&l, &model](const uint8_t* data, size_t length) {
        Bytes out = model.feed(data, length);
        l.toLibrary.insert(l.toLibrary.end(), out.begin(), out.end());
    };
}

// The library on the in-memory line with a scripted controller on COM1, opened in ASCII mode.
class MemoryLinkTest : public ::testing::Test {
protected:
    FakePlatform platform;
    MemorySerialLayer serial;
    FiscalLink link{platform, serial};
    ControllerModel controller;

    void SetUp() override
    {
        wireController(serial, 0, controller, platform);
        ASSERT_EQ(link.openComFiscal(1, 0), 0);
    }

    MemoryLine& line() { return serial.line(0); }
    std::string answerText()
    {
        char buffer[600] = {};
        EXPECT_EQ(link.ultimaRespuesta(0, buffer), 0);
        return buffer;
    }
};

} // namespace norquell::test
