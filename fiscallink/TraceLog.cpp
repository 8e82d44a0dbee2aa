#include "TraceLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace norquell {

TraceLog::TraceLog(Platform& platform)
    : platform_(platform)
{
}

std::string TraceLog::backupName(const std::string& path)
{
    if (path.size() < 2)
        return {};
    std::string backup = path;
    backup[backup.size() - 2] = '_';
    return backup;
}

void TraceLog::message(int level, const char* format, ...)
{
    const char* path = platform_.environment("FILELOG");
    if (!path)
        return;
    char text[kMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (level <= debugLevel())
        writeLine(path, text);
}

int TraceLog::debugLevel()
{
    const char* value = platform_.environment("DEBUGLEVEL");
    if (!value)
        return 3;
    return static_cast<int>(std::strtol(value, nullptr, 10));
}

void TraceLog::writeLine(const char* path, const char* text)
{
    std::tm now = platform_.localTime();
    char line[kLineSize];
    int stamp = std::snprintf(line, sizeof line, "%02d/%02d-%02d:%02d:%02d: ", now.tm_mday, now.tm_mon + 1,
                              now.tm_hour, now.tm_min, now.tm_sec);
    if (stamp < 0)
        return;
    // Cut the text so the stamp, the text and CR LF fit the line buffer.
    size_t room = kLineSize - static_cast<size_t>(stamp) - 2;
    size_t length = strnlen(text, room);
    std::memcpy(line + stamp, text, length);
    size_t n = static_cast<size_t>(stamp) + length;
    line[n++] = '\r';
    line[n++] = '\n';

    std::lock_guard lock(rotation_);
    int fd = openLogFile(path);
    if (fd < 0)
        return;
    ssize_t written = ::write(fd, line, n);
    (void)written; // a lost line is not reported
    ::close(fd);
}

int TraceLog::openLogFile(const char* path)
{
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    int fd = ::open(path, kFlags, 0666);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || info.st_size < kSizeLimit)
        return fd;
    std::string backup = backupName(path);
    if (backup.empty())
        return fd; // no backup name: keep the log rather than lose it
    ::close(fd);
    ::unlink(backup.c_str());
    // When the move fails the old log stays and keeps growing; it is never emptied without a backup.
    ::rename(path, backup.c_str());
    return ::open(path, kFlags, 0666);
}

} // namespace norquell
