// XTools: the game's time stamps and small text helpers.
#pragma once

#include <ctime>
#include <string>

class XTools {
public:
    // (tm_year x 31536000) + (tm_mon x 2592000 + 2592000) + tm_mday x 86400 + hours, minutes,
    // seconds of the local time. Months count as 30 days; only differences are meaningful,
    // and the save records store it, so the formula is part of their format.
    static double getSystemTimeForSecond();
    // The same stamp for any moment (seconds since the epoch).
    static double getSecondStampAt(std::time_t moment);
    // The moment a stamp stands for: the latest moment not after `now` whose stamp it is.
    // The stamp is not unique (31 January and 1 February share one, as do the last days of
    // a year and the first of the next), so the search runs back over the last 400 days
    // from `now`; false when no moment there has the stamp.
    static bool getMomentOfSecondStamp(double stamp, std::time_t now, std::time_t* moment);
    // (tm_year + 1900) x 365 + (tm_mon + 1) x 30 + tm_mday: the day stamp of tasks and sign-in.
    static long getSystemTimeForDay();

    static bool isStrEquals(const char* a, const char* b);
    // "mm:ss" and "hh:mm:ss", each part at least two digits.
    static std::string getTimeStringMS(int seconds);
    static std::string getTimeStringHMS(int seconds);
    // The piece at `index` after splitting `text` at every occurrence of `separator`.
    // An index beyond the pieces is reported and gives an empty string.
    static std::string getSplitIndexStr(const std::string& text, const std::string& separator, int index);
};
