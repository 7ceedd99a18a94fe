// LevelBot: a player for headless battles. It plays any story level (or the endless mode)
// by seed through the player's own inputs only: touches on the move and fire sticks, taps on
// reload, the skills and the anger button, and answers to the battle's dialogs. Tests and
// the level-table tool use it to check that levels can be won and how hard they are.
//
//   levelbot::Options options;
//   options.big = 1; options.small = 1;           // level 1-1, as the level screen shows it
//   options.kit = levelbot::Kit::upgraded();     // or Kit::none() (the default)
//   levelbot::Result result = levelbot::playLevel(options);
//
// A battle is deterministic: the same options give the same battle frame for frame (see
// Result::fingerprint). It always ends: by a win, a defeat, the endless waves asked for, or
// the frame limit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/GameTypes.h"

namespace levelbot {

// What the player owns when the battle starts.
struct Kit {
    std::map<int, GunType> guns{{0, GUN_SHOUQIANG_1}};  // carried slots 0..3
    int gunGrade = 0;     // upgrades bought for every attribute of each carried gun
    int playerLevel = 0;  // the player level (0 = the first)
    int skillGrade = 1;   // grade of each of the nine battle skills (1 = not upgraded)
    int coins = -1;       // coins to start with (reloads of the better guns cost some); -1: a new player's

    static Kit none();      // the first pistol, nothing bought
    static Kit upgraded();  // a kit a player has by the late story: four good guns, upgrades
    static Kit maxed();     // everything bought: the best guns, every upgrade at its top
    std::string describe() const;
};

struct Options {
    int difficulty = 0;  // 0..2
    int big = 1;         // 1..6, as the level screen shows it
    int small = 1;       // 1..8
    long seed = 20261225;
    Kit kit;
    bool endless = false;  // the endless mode instead of the story level
    int endlessWaves = 0;  // endless: stop (a win) once this many waves are survived; 0 = until defeat
    int maxFrames = 60 * 60 * 8;  // 1/60 s frames from the start of the program, loading included
    int revivals = 0;             // revivals the failed dialog may give (none unless asked)
    bool playTutorials = true;    // play the first two levels' tutorials; false marks them done
    // Called after every frame with the frame number (pictures, extra checks); may be empty.
    std::function<void(int frame)> onFrame;
};

enum class Outcome { Won, Lost, OutOfTime };

struct Result {
    Outcome outcome = Outcome::OutOfTime;
    bool won() const { return outcome == Outcome::Won; }
    double seconds = 0;       // battle time played (from the first battle frame to the end)
    int frames = 0;           // frames the program ran, loading included
    float damageTaken = 0;    // hit points lost, summed over the battle
    int hurts = 0;            // times the hero was hurt (the level's grade count)
    long shots = 0;           // bullets fired
    int kills = 0;            // enemies killed
    int coins = 0;            // coins picked up in the battle (reloads may spend some)
    int wavesReached = 0;     // endless: waves survived
    int revivalsUsed = 0;
    uint64_t fingerprint = 0;  // hash over every frame of hero, enemies and bullets
};

const char* outcomeName(Outcome outcome);  // "won", "lost", "out of time"

// Plays one battle in this process (it takes over the game's shared objects and the
// director, so one battle at a time) and reports how it went.
Result playLevel(const Options& options);

} // namespace levelbot
