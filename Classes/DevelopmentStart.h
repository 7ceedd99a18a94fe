// DevelopmentStart: the development start a launcher may ask for through its start
// argument: "level=BIG:SMALL" opens that story level at once (both counted from 1).
#pragma once

#include <string>

struct DevelopmentStart {
    int bigLevel = 0;  // 0: no level asked for
    int smallLevel = 0;

    bool asksForLevel() const { return bigLevel > 0 && smallLevel > 0; }

    // An empty argument is a normal start; text the game does not understand is logged and
    // ignored, so the game still opens at its main menu.
    static DevelopmentStart parse(const std::string& argument);
};
