// Playthrough: one run of the whole game, headless and deterministic, as a player goes
// through it: the real application from its start-up screen, the real menus, a battle
// pilot playing every battle, the shopper spending the money in the store between battles.
// A run is split into sessions; each is one launch of the application on the same save
// folder, so the next session shows what the saves kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Progress.h"
#include "Shopper.h"

class StageScene;

namespace playthrough {

// Who plays the battles: called after every frame while a battle is on screen.
struct Pilot {
    std::function<void(int frame)> step;
    std::function<void()> release;  // let go of every finger (the battle ended)
};

// One story battle as it went.
struct BattleRecord {
    int difficulty = 0, big = 0, small = 0;  // 0-based, as the world holds them
    bool won = false;
    int frames = 0;      // battle frames played
    int hurts = -1;      // the hero's hurt count at the end
    int coinsPaid = -1;  // by the win dialog
    int diamondsPaid = -1;
    std::string level() const { return std::to_string(big + 1) + "-" + std::to_string(small + 1); }
};

struct SessionPlan {
    int storyWins = 0;       // story battles to win in this session (then it ends at the store)
    int endlessWaves = 0;    // then an endless battle until this many waves (0: none)
    int triesPerLevel = 3;   // battles of one level before the run gives up
    int battleFrameLimit = 60 * 60 * 6;  // a battle still going after this is left
    int64_t clockStartMicros = 1600000000LL * 1000000LL;  // the session's wall clock
    int maxFrames = 60 * 60 * 60;
};

// What a session saw and what went wrong (each fault one line).
struct SessionReport {
    std::vector<BattleRecord> battles;
    std::vector<std::string> faults;
    std::vector<std::string> purchases;
    std::vector<std::string> log;  // one line per event, for the by-hand run
    int endlessWaves = -1;          // waves reached by the endless battle
    int endlessCoinsPaid = -1, endlessDiamondsPaid = -1;
    bool finished = false;          // the plan was carried out
    bool outOfStrength = false;     // it ended at the store for want of strength
    int frames = 0;
    Progress atFirstMenu;  // when the main menu first stood on screen
    Progress atEnd;        // when the session ended
    int storyWins() const;
};

// Runs one session of the application on `saveDir` (the files set up by the caller).
// `makePilot` gives a fresh pilot for each battle.
SessionReport runSession(const std::string& saveDir, const SessionPlan& plan, const std::function<Pilot()>& makePilot,
                         Shopper& shopper);

} // namespace playthrough
