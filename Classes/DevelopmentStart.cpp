/*
 * Turns the launcher's start argument into a story level request, or into a normal start when it
 * is empty or not understood.
 */
#include "DevelopmentStart.h"

#include "engine/Log.h"

#include <cstdio>

DevelopmentStart DevelopmentStart::parse(const std::string& argument)
{
    DevelopmentStart start;
    if (argument.empty()) return start;
    int big = 0, small = 0;
    char rest = 0;
    // %c catches anything after the second number ("level=1:2x").
    if (std::sscanf(argument.c_str(), "level=%d:%d%c", &big, &small, &rest) == 2 && big > 0 && small > 0) {
        start.bigLevel = big;
        start.smallLevel = small;
        return start;
    }
    // Reached for "level=0:2" (not above zero) as well as "level=1:2x" (three conversions instead
    // of two).
    engine::logAt(engine::LogLevel::Warning, "unknown start argument \"%s\"; a normal start", argument.c_str());
    return start;
}
