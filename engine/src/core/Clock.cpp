/*
 * Supplies the time in microseconds, either from the system clock or from a value set and stepped
 * by hand. The other readings derive from nowMicros, so switching the source switches them
 * together.
 */
#include "engine/Clock.h"

#include <sys/time.h>

namespace engine {

namespace {

bool manual = false;
int64_t manualMicros = 0;

} // namespace

int64_t Clock::nowMicros()
{
    if (manual) return manualMicros;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

TimeValue Clock::now()
{
    int64_t micros = nowMicros();
    return {static_cast<long>(micros / 1000000), static_cast<long>(micros % 1000000)};
}

int64_t Clock::nowMillis()
{
    return nowMicros() / 1000;
}

std::time_t Clock::wallTime()
{
    return static_cast<std::time_t>(nowMicros() / 1000000);
}

std::tm Clock::localTime()
{
    std::time_t t = wallTime();
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

void Clock::useManualTime(int64_t startMicros)
{
    manual = true;
    manualMicros = startMicros;
}

void Clock::useSystemTime()
{
    manual = false;
}

bool Clock::isManual()
{
    return manual;
}

void Clock::advance(double seconds)
{
    // Adding 0.5 before the cast rounds non-negative steps to the nearest microsecond: 1.6 becomes
    // 2.1 and then 2.
    if (manual) manualMicros += static_cast<int64_t>(seconds * 1e6 + 0.5);
}

} // namespace engine
