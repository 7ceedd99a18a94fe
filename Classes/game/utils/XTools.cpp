/*
 * Turns local time into the game's second and day stamps, finds the moment behind a second stamp,
 * and formats and splits small texts. Both directions of the second stamp go through dayStampOf,
 * so a stamp and its reverse search rest on the same formula.
 */
#include "game/utils/XTools.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

double dayStampOf(const std::tm& t)
{
    // Computed in double because the sum outgrows a 32-bit int: a tm_year of 124 alone gives about
    // 3.9 billion. Whole seconds of this size are still exact.
    return static_cast<double>(t.tm_year) * 31536000.0 + (static_cast<double>(t.tm_mon) * 2592000.0 + 2592000.0) +
           static_cast<double>(t.tm_mday) * 86400.0;
}

double secondStampOf(const std::tm& t)
{
    return dayStampOf(t) + t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec;
}

} // namespace

double XTools::getSystemTimeForSecond()
{
    return secondStampOf(engine::Clock::localTime());
}

double XTools::getSecondStampAt(std::time_t moment)
{
    std::tm t{};
    localtime_r(&moment, &t);
    return secondStampOf(t);
}

bool XTools::getMomentOfSecondStamp(double stamp, std::time_t now, std::time_t* moment)
{
    std::tm today{};
    localtime_r(&now, &today);
    // Going backward from today makes the first match the latest one.
    for (int daysBack = 0; daysBack <= 400; ++daysBack) {
        std::tm day = today;
        // The day may become zero or negative here; mktime turns it into the right date in an
        // earlier month.
        day.tm_mday -= daysBack;
        day.tm_hour = 12;  // noon: the date normalises the same way whatever the daylight saving
        day.tm_min = day.tm_sec = 0;
        day.tm_isdst = -1;
        if (std::mktime(&day) == static_cast<std::time_t>(-1)) return false;
        double second = stamp - dayStampOf(day);
        // What is left must be a time within this day. Written as a negation so that a NaN stamp
        // is rejected too.
        if (!(second >= 0 && second < 86400)) continue;
        // A remainder of 3661 becomes 01:01:01.
        int whole = static_cast<int>(second);
        day.tm_hour = whole / 3600;
        day.tm_min = whole / 60 % 60;
        day.tm_sec = whole % 60;
        day.tm_isdst = -1;
        std::time_t found = std::mktime(&day);
        // A time later today is not accepted; the search goes on to earlier days that may share
        // the stamp.
        if (found == static_cast<std::time_t>(-1) || found > now) continue;
        *moment = found;
        return true;
    }
    return false;
}

long XTools::getSystemTimeForDay()
{
    std::tm t = engine::Clock::localTime();
    return static_cast<long>(t.tm_year + 1900) * 365 + (t.tm_mon + 1) * 30 + t.tm_mday;
}

bool XTools::isStrEquals(const char* a, const char* b)
{
    // Two nulls count as equal; a null and a string do not.
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

std::string XTools::getTimeStringMS(int seconds)
{
    char text[32];
    // Minutes are not wrapped at the hour: 3725 gives "62:05", where getTimeStringHMS gives
    // "01:02:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string XTools::getTimeStringHMS(int seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

std::string XTools::getSplitIndexStr(const std::string& text, const std::string& separator, int index)
{
    std::vector<std::string> pieces;
    // An empty separator would be found at the same place again and again and the loop would never
    // end, so the text stays one piece.
    if (separator.empty()) {
        pieces.push_back(text);
    } else {
        size_t start = 0;
        while (true) {
            size_t at = text.find(separator, start);
            if (at == std::string::npos) {
                // The rest is kept even when empty: "a,b," split at "," has three pieces, the last
                // one empty.
                pieces.push_back(text.substr(start));
                break;
            }
            pieces.push_back(text.substr(start, at - start));
            start = at + separator.size();
        }
    }
    if (index < 0 || index >= static_cast<int>(pieces.size())) {
        engine::assertLog("XTools::getSplitIndexStr");
        return std::string();
    }
    return pieces[index];
}
