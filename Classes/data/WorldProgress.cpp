/*
 * Copies the saved part of the GameWorld singleton into a plain value and back. The way out takes
 * the fields as they stand; the way in first brings gun numbers, grades and tasks into range,
 * using the world's own tables for the grade limits. The two functions must cover the same fields,
 * or a value is lost on a save and load.
 */
#include "data/WorldProgress.h"

#include <algorithm>
#include <cstring>

#include "data/GameWorld.h"
#include "engine/Log.h"

namespace {

bool isGun(int gun)
{
    return gun >= 0 && gun < kGunCount;
}

// Attributes 4 ("shootNum") and 7 have no grade table.
bool hasGrades(int attribute)
{
    return attribute != GUN_ATTR_SHOOT_NUM && attribute < 7;
}

// The grade count a table gives; 0 when it gives none (then only the lower bound holds).
int clampGrade(int grade, int lowest, int gradeCount)
{
    // With lowest 1 and a count of 5 the range is 1 to 5: grade 9 becomes 5 and grade 0 becomes 1.
    grade = std::max(grade, lowest);
    if (gradeCount > 0) grade = std::min(grade, lowest + gradeCount - 1);
    return grade;
}

} // namespace

WorldProgress currentWorldProgress()
{
    const GameWorld* world = GameWorld::shared();
    WorldProgress p;
    p.m_bFirstRun = world->m_bFirstRun;
    for (int slot = 0; slot < kEquipSlotCount; ++slot) p.m_aEquipGun[slot] = world->getGunTypeOfID(slot);
    // The sizes come from the copy's arrays, so these and the world's arrays must keep the same
    // dimensions and element type.
    std::memcpy(p.m_aGunGrade, world->m_aGunGrade, sizeof p.m_aGunGrade);
    std::memcpy(p.m_aSkillGrade, world->m_aSkillGrade, sizeof p.m_aSkillGrade);
    std::memcpy(p.m_aLittleLevelState, world->m_aLittleLevelState, sizeof p.m_aLittleLevelState);
    std::memcpy(p.m_aBigLevelState, world->m_aBigLevelState, sizeof p.m_aBigLevelState);
    std::memcpy(p.m_aDifficultyUnlocked, world->m_aDifficultyUnlocked, sizeof p.m_aDifficultyUnlocked);
    p.m_bFirstEnterGame = world->m_bFirstEnterGame;
    p.m_vCompletedTeaching = world->m_vCompletedTeaching;
    std::memcpy(p.m_aReservedA, world->m_aReservedA, sizeof p.m_aReservedA);
    std::memcpy(p.m_aReservedB, world->m_aReservedB, sizeof p.m_aReservedB);
    p.m_nTaskDay = world->m_nTaskDay;
    std::copy(std::begin(world->m_aTasks), std::end(world->m_aTasks), p.m_aTasks);
    p.m_vClickedGuns = world->m_vClickedGuns;
    return p;
}

void restoreWorldProgress(const WorldProgress& p)
{
    GameWorld* world = GameWorld::shared();
    world->m_bFirstRun = p.m_bFirstRun;
    // Slots 0..3 hold a gun or nothing; slots 4 and 5 always hold the gatling and the rocket launcher.
    for (int slot = 0; slot < 4; ++slot) {
        int gun = p.m_aEquipGun[slot];
        // A number that names no gun empties the slot.
        world->m_mapEquipGun[slot] = isGun(gun) ? static_cast<GunType>(gun) : GUN_NONE;
    }
    // Whatever the record holds for these two slots is ignored.
    world->m_mapEquipGun[4] = GUN_JIATELING;
    world->m_mapEquipGun[5] = GUN_HUOJIANTONG;
    for (int gun = 0; gun < kGunCount; ++gun)
        for (int attribute = 0; attribute < kGunGradeAttributeCount; ++attribute) {
            int grades = hasGrades(attribute) ? static_cast<int>(world->getValueOfGunAttribute(
                                                    static_cast<GunType>(gun), attribute, GUN_MODE_GRADE_NUM))
                                              : 0;
            // A gun attribute runs from grade 0 to grade "gradeNum" (the table has one more value
            // than upgrades), so a fully upgraded gun keeps its last grade.
            world->m_aGunGrade[gun][attribute] = clampGrade(p.m_aGunGrade[gun][attribute], 0, grades + 1);
        }
    for (int skill = 0; skill < kSkillCount; ++skill) {
        int grades = static_cast<int>(world->getSkillUpdateInfo(skill, SKILL_KIND_GRADE_NUM, 1));
        // Skill grades start at 1, so here the grade count is also the highest grade and needs no
        // extra one.
        world->m_aSkillGrade[skill] = clampGrade(p.m_aSkillGrade[skill], 1, grades);
    }
    std::memcpy(world->m_aLittleLevelState, p.m_aLittleLevelState, sizeof p.m_aLittleLevelState);
    std::memcpy(world->m_aBigLevelState, p.m_aBigLevelState, sizeof p.m_aBigLevelState);
    std::memcpy(world->m_aDifficultyUnlocked, p.m_aDifficultyUnlocked, sizeof p.m_aDifficultyUnlocked);
    world->m_bFirstEnterGame = p.m_bFirstEnterGame;
    world->m_vCompletedTeaching = p.m_vCompletedTeaching;
    std::memcpy(world->m_aReservedA, p.m_aReservedA, sizeof p.m_aReservedA);
    std::memcpy(world->m_aReservedB, p.m_aReservedB, sizeof p.m_aReservedB);
    world->m_nTaskDay = p.m_nTaskDay;
    for (int slot = 0; slot < WorldProgress::kTaskSlots; ++slot) {
        const TaskInfo& task = p.m_aTasks[slot];
        bool known = task.id >= 0 && task.id < GameWorld::kTaskKinds &&
                     (task.state == TASK_DONE || task.state == TASK_RUNNING || task.state == TASK_COLLECTED);
        // Both the id and the state must be known. Otherwise the whole task is replaced by the
        // default, whose id of -1 marks the slot for the loop below.
        world->m_aTasks[slot] = known ? task : TaskInfo{};
    }
    // A task the record could not name is drawn afresh, distinct from the others.
    for (int slot = 0; slot < WorldProgress::kTaskSlots; ++slot)
        if (world->m_aTasks[slot].id < 0) {
            engine::logAt(engine::LogLevel::Warning, "save: task %d was out of range and is drawn again", slot);
            world->resetATask(slot);
        }
    world->m_vClickedGuns = p.m_vClickedGuns;
}
