/*
 * Runs the daily tasks stored in the world's task slots. A task goes from running to done in
 * updateData() and from done to collected in collectReward(), and a changed day stamp replaces the
 * whole set. The state lives in GameWorld and is saved with its record; this object only holds the
 * rules.
 */
#include "data/GameTask.h"

#include "data/GameRecord.h"
#include "data/MoneyData.h"
#include "game/utils/XTools.h"

namespace {

GameTask* s_shared = nullptr;

// Three kinds per event, in event order (kinds 0-2 kills, 3-5 bosses ...).
constexpr int kKindsPerEvent = 3;

// Indexed by task kind, so the order must match the rows of GameWorld::m_aTaskTable.
const char* const kTextKeys[GameWorld::kTaskKinds] = {
    "TASK_XIAOMIE500S",    "TASK_XIAOMIE1000S",   "TASK_XIAOMIE3000S",   "TASK_XIAOMIE2BOSS",
    "TASK_XIAOMIE5BOSS",   "TASK_XIAOMIE10BOSS",  "TASK_GET3S",          "TASK_GET5S",
    "TASK_GET10S",         "TASK_UPDATE1W",       "TASK_UPDATE2W",       "TASK_UPDATE3W",
    "TASK_XIAOMIE100BOMB", "TASK_XIAOMIE200BOMB", "TASK_XIAOMIE500BOMB", "TASK_UPDATE1SKILL",
    "TASK_UPDATE2SKILL",   "TASK_UPDATE3SKILL",
};

} // namespace

GameTask* GameTask::shared()
{
    if (!s_shared) {
        s_shared = new GameTask();
        s_shared->initTodayTask();
    }
    return s_shared;
}

void GameTask::purgeShared()
{
    delete s_shared;
    s_shared = nullptr;
}

GameTask::GameTask() = default;

void GameTask::initTodayTask()
{
    drawWhenNewDay();
    GameRecord::writeRMS();
}

bool GameTask::drawWhenNewDay()
{
    GameWorld* world = GameWorld::shared();
    const int today = static_cast<int>(XTools::getSystemTimeForDay());
    if (world->m_nTaskDay == today) return false;
    world->m_nTaskDay = today;
    world->resetAllTask();
    return true;
}

void GameTask::updateData(int event)
{
    // The day is checked before counting, so the first event after midnight counts for the new
    // set.
    bool changed = drawWhenNewDay();
    for (TaskInfo& task : GameWorld::shared()->m_aTasks) {
        if (task.state != TASK_RUNNING || eventOfKind(task.id) != event) continue;
        task.progress += 1;
        if (task.progress >= task.target) {
            task.state = TASK_DONE;
            changed = true;
        }
    }
    // Steps that reach no goal stay in memory until some later save.
    if (changed) GameRecord::writeRMS();
}

bool GameTask::collectReward(int slot)
{
    if (slot < 0 || slot >= GameWorld::kTaskSlots) return false;
    TaskInfo& task = GameWorld::shared()->m_aTasks[slot];
    // The kind test turns away a slot without a valid task, whatever its state says.
    if (eventOfKind(task.id) < 0 || task.state != TASK_DONE) return false;
    // Marked before paying, so the save below holds the payment and the mark together.
    task.state = TASK_COLLECTED;
    if (task.coins > 0) MoneyData::shared()->alertCoinsNum(task.coins);
    if (task.diamonds > 0) MoneyData::shared()->alertZuanNum(task.diamonds);
    GameRecord::writeRMS();
    return true;
}

const char* GameTask::textKeyOfKind(int kind)
{
    return kind >= 0 && kind < GameWorld::kTaskKinds ? kTextKeys[kind] : nullptr;
}

int GameTask::eventOfKind(int kind)
{
    // Kind 7, for example, gives 7 / 3 = 2, which is TASK_EVENT_GRADE_S.
    return kind >= 0 && kind < GameWorld::kTaskKinds ? kind / kKindsPerEvent : -1;
}
