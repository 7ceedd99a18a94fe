// Log: printf-style developer log with levels, the non-fatal assertion log, and a capture
// hook through which tests read exact messages.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Formats into a fixed buffer (lines longer than 2 KiB are cut), never allocates itself.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes "Assert failed: " followed by the message and goes on; the game never stops on it.
void assertLog(const char* message);
// Reports `message` only when `condition` is false; returns the condition.
bool assertThat(bool condition, const char* message);

// Lines below this level are dropped (default Debug: everything is written).
void setLogLevel(LogLevel level);
// Console output can be silenced (tests and benchmarks); the sink still sees every line.
void setLogToConsole(bool enabled);
// Lines below this level stay off the console (default Debug); the sink still sees them.
// The desktop launcher shows warnings and errors unless asked for the developer log.
void setConsoleLogLevel(LogLevel level);

using LogSink = std::function<void(LogLevel, const char* line)>;
// Installs a sink that sees every line after formatting; returns the previous one.
LogSink setLogSink(LogSink sink);

// Records every line while it lives (tests): `contains("bullet is null!")`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;  // some line contains text
    int count(const std::string& text) const;      // lines that contain text
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace engine
