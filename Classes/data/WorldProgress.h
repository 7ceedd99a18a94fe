// WorldProgress: the part of the world's progress that the save records carry, as one plain
// value. The records read and write it without knowing the world singleton, and a record is
// read into a copy first so that a damaged one changes nothing.
#pragma once

#include <vector>

#include "data/GameTypes.h"

struct TaskInfo {
    int id = -1;
    int state = -1;
    int progress = -1;
    int target = -1;
    int coins = -1;
    int diamonds = -1;
};

struct WorldProgress {
    static constexpr int kDifficulties = 3;
    static constexpr int kBigLevels = 6;
    static constexpr int kSmallLevels = 8;
    static constexpr int kTaskSlots = 5;

    bool m_bFirstRun = true;
    int m_aEquipGun[kEquipSlotCount] = {};
    int m_aGunGrade[kGunCount][kGunGradeAttributeCount] = {};
    int m_aSkillGrade[kSkillCount] = {};
    int m_aLittleLevelState[kDifficulties][kBigLevels][kSmallLevels][3] = {};
    int m_aBigLevelState[kDifficulties][kBigLevels][2] = {};
    int m_aDifficultyUnlocked[kDifficulties] = {};
    bool m_bFirstEnterGame = true;
    std::vector<int> m_vCompletedTeaching;
    int m_aReservedA[10] = {};
    int m_aReservedB[6] = {};
    int m_nTaskDay = 0;
    TaskInfo m_aTasks[kTaskSlots];
    std::vector<int> m_vClickedGuns;  // the second record
};

// The world's progress now (the world is made on first use).
WorldProgress currentWorldProgress();
// Puts stored progress into the world. Values no game version writes (a gun number, a grade
// or a task id out of range) become safe ones first, so no later lookup reads outside a table.
void restoreWorldProgress(const WorldProgress& progress);
