// Progress: what a player has gained that the saves must keep (money, guns, grades, skills,
// levels, tutorials), comparable across launches, and whether the save on disk holds the
// progress in memory byte for byte.
#pragma once

#include <string>
#include <vector>

namespace playthrough {

// The player's progress that the saves must keep, comparable across sessions.
struct Progress {
    int coins = 0, diamonds = 0, playerLevel = 0;
    std::vector<int> owned, carried, gunGrades, skillGrades, levelStates, bigLevels, tutorials;
    bool firstStart = true;
    static Progress now();
    // "" when equal, else the first field that differs.
    std::string differenceFrom(const Progress& other) const;
};

// True when the main save record on disk holds exactly the progress in memory.
bool saveOnDiskIsCurrent();

} // namespace playthrough
