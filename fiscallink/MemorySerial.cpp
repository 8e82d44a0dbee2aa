/*
 * Replaces real serial lines with in-memory queues: the port reads what was queued in toLibrary,
 * and what it writes collects in fromLibrary. The layer shares each MemoryLine with the port it
 * opens, so the line's contents survive a close. Callbacks let the other side answer writes and
 * move a clock in place of real waiting.
 */
#include "MemorySerial.h"

namespace norquell {
namespace {

class MemoryPort final : public SerialPort {
public:
    explicit MemoryPort(std::shared_ptr<MemoryLine> line)
        : line_(std::move(line))
    {
        line_->isOpen = line_->openStatus >= 0;
    }
    ~MemoryPort() override { line_->isOpen = false; }

    int status() const override { return line_->openStatus; }

    int read(uint8_t& byte) override
    {
        // Queued errors come out before any waiting byte, one per call.
        if (!line_->lineErrors.empty()) {
            int error = line_->lineErrors.front();
            line_->lineErrors.pop_front();
            return error;
        }
        if (line_->toLibrary.empty())
            return 0;
        byte = line_->toLibrary.front();
        line_->toLibrary.pop_front();
        return 1;
    }

    void waitReadable(int maxMs) override
    {
        if (!line_->toLibrary.empty() || !line_->lineErrors.empty())
            return;
        // onIdle may queue an answer; the clock moves only if no byte came, so a timeout can run
        // out without real time passing.
        if (line_->onIdle)
            line_->onIdle();
        if (line_->toLibrary.empty() && line_->advanceClock)
            line_->advanceClock(maxMs);
    }

    int write(const uint8_t* data, size_t length) override
    {
        if (line_->failWrites)
            return -2;
        line_->fromLibrary.insert(line_->fromLibrary.end(), data, data + length);
        // Called after the bytes are recorded, so the callback can find them in fromLibrary.
        if (line_->onWrite)
            line_->onWrite(data, length);
        return static_cast<int>(length);
    }

    void waitWritable(int maxMs) override
    {
        if (line_->advanceClock)
            line_->advanceClock(maxMs);
    }

    size_t bytesWaiting() override { return line_->toLibrary.size(); }

private:
    std::shared_ptr<MemoryLine> line_;
};

} // namespace

MemorySerialLayer::MemorySerialLayer()
{
    for (auto& line : lines_)
        line = std::make_shared<MemoryLine>();
}

std::unique_ptr<SerialPort> MemorySerialLayer::open(int index, const LineSettings& settings)
{
    auto& line = lines_.at(static_cast<size_t>(index));
    // Recorded before the refusal below, so failed attempts are listed too.
    line->openings.push_back(settings);
    if (line->makeNoObject)
        return nullptr;
    return std::make_unique<MemoryPort>(line);
}

} // namespace norquell
