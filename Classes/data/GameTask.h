// GameTask: the five daily tasks of the world record: drawn anew on each new day, advanced
// by battle and upgrade events, and their coins and diamonds collected once each.
#pragma once

#include "data/GameWorld.h"

// What a task counts (the argument of GameTask::updateData).
enum TaskEvent {
    TASK_EVENT_KILL = 0,         // an enemy was killed
    TASK_EVENT_KILL_BOSS = 1,    // a boss was killed
    TASK_EVENT_GRADE_S = 2,      // a battle was won with grade S
    TASK_EVENT_UPGRADE_GUN = 3,  // a gun attribute grade was bought
    TASK_EVENT_BOMB_KILL = 4,    // an enemy was killed by the bomb (reported with TASK_EVENT_KILL)
    TASK_EVENT_UPGRADE_SKILL = 5,
};

class GameTask {
public:
    // Made on first use, which draws today's tasks when the stored set is of another day.
    static GameTask* shared();
    static void purgeShared();

    // Draws a new set when the stored day stamp is not today's; saves in every case.
    void initTodayTask();
    // A new day since the set was drawn gets a new set first; then every running task of
    // the event's kinds gains one step and those that reach their goal are finished (saved
    // then, so a finished task survives a crash).
    void updateData(int event);
    // Pays a finished task's coins and diamonds, marks it collected and saves. False (nothing
    // paid) for an empty slot or a task that is running or already collected.
    bool collectReward(int slot);

    // The text-table key of a task kind ("TASK_XIAOMIE500S" ...); null outside 0..17.
    static const char* textKeyOfKind(int kind);
    // The event a kind counts; -1 outside 0..17.
    static int eventOfKind(int kind);

private:
    GameTask();
    // Redraws the set when the day changed; true when it did.
    bool drawWhenNewDay();
};
