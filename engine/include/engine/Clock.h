// Clock: the wall-time source of the game (fire cadence, flings, time stamps). The desktop
// runs it from the system clock; the headless platform switches it to manual time and
// advances it by the fixed frame time, so runs repeat frame for frame.
#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

struct TimeValue {
    long seconds = 0;
    long microseconds = 0;
};

class Clock {
public:
    // Seconds and microseconds since the epoch, like gettimeofday().
    static TimeValue now();
    static int64_t nowMicros();
    static int64_t nowMillis();
    // Seconds since the epoch, like time(nullptr).
    static std::time_t wallTime();
    // Broken-down local time of wallTime(), like localtime().
    static std::tm localTime();

    // Manual time starts at `startMicros` since the epoch and moves only by advance().
    static void useManualTime(int64_t startMicros);
    static void useSystemTime();
    static bool isManual();
    static void advance(double seconds);
};

} // namespace engine
