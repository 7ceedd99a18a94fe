/*
 * Formats messages and passes each to the console and to one replaceable sink. The variadic
 * functions end in emit, which applies the level filters held in this file's shared settings.
 * LogCapture puts itself in as the sink, records the lines and forwards them to the sink it
 * replaced.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

LogLevel minimumLevel = LogLevel::Debug;
bool toConsole = true;
LogLevel consoleLevel = LogLevel::Debug;
LogSink sink;

void emit(LogLevel level, const char* line)
{
    // This level limits console and sink alike, while consoleLevel limits the console alone.
    if (level < minimumLevel) return;
    if (toConsole && level >= consoleLevel) {
        std::FILE* out = level >= LogLevel::Warning ? stderr : stdout;
        std::fputs(line, out);
        std::fputc('\n', out);
    }
    if (sink) sink(level, line);
}

void emitFormatted(LogLevel level, const char* format, va_list args)
{
    char buffer[2048];
    // Longer messages are cut to 2047 bytes plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    emit(level, buffer);
}

} // namespace

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emitFormatted(LogLevel::Info, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emitFormatted(level, format, args);
    va_end(args);
}

void assertLog(const char* message)
{
    logAt(LogLevel::Error, "Assert failed: %s", message ? message : "");
}

bool assertThat(bool condition, const char* message)
{
    if (!condition) assertLog(message);
    return condition;
}

void setLogLevel(LogLevel level)
{
    minimumLevel = level;
}

void setLogToConsole(bool enabled)
{
    toConsole = enabled;
}

void setConsoleLogLevel(LogLevel level)
{
    consoleLevel = level;
}

// Hands back the old sink so that the caller can chain to it or restore it later.
LogSink setLogSink(LogSink newSink)
{
    LogSink old = std::move(sink);
    sink = std::move(newSink);
    return old;
}

LogCapture::LogCapture()
{
    // The sink holds this object's address, so the object must stay in place while installed.
    // Nested captures must end in reverse order, since each destructor reinstates the sink it
    // found.
    previous_ = setLogSink([this](LogLevel level, const char* line) {
        lines_.emplace_back(line);
        if (previous_) previous_(level, line);
    });
}

LogCapture::~LogCapture()
{
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(const std::string& text) const
{
    return count(text) > 0;
}

int LogCapture::count(const std::string& text) const
{
    int n = 0;
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
