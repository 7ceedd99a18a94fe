// SoakRun: the real game from a first launch (fresh saves), headless with fixed 1/60 s
// frames, played by a RandomPlayer for many frames, watched as it goes: which screens
// and dialogs came up and for how long, log lines that must never appear (missing layouts
// or widgets, failed assertions), and memory at even intervals after a warm-up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RandomPlayer.h"

namespace soak {

struct MemorySample {
    int frame = 0;
    uint64_t resident = 0;
    uint64_t liveHeap = 0;
    std::string screen;
};

struct SoakReport {
    int framesAsked = 0;
    int framesRun = 0;
    // Frames spent with each game layer on show (a dialog counts beside its screen).
    std::map<std::string, int> framesOnLayer;
    // How often each combination of layers came up.
    std::map<std::string, int> screensEntered;
    // The longest time one combination stayed unchanged, and which.
    int longestStay = 0;
    std::string longestStayScreen;
    // Lines of the log that name a missing layout or widget or a failed assertion.
    std::vector<std::string> badLogLines;
    int badLogLineCount = 0;
    int logLines = 0, warningLines = 0, errorLines = 0;
    // Battles: loaded, won, lost; the highest tutorial or game state seen.
    int battles = 0, battlesWon = 0, battlesLost = 0;
    std::vector<MemorySample> memory;  // after the warm-up
    RandomPlayer::Counts input;
    double seconds = 0;

    // Live heap growth from the first to the second half of the samples: the peak of the
    // later half minus the peak of the earlier half (peaks, because a battle holds more
    // than a menu and each half has many of both).
    int64_t heapPeakGrowth() const;
    int64_t residentPeakGrowth() const;
    // A readable summary of all the above.
    std::string summary() const;
};

// The log lines a sound session never writes.
bool isBadLogLine(const char* line);

// Runs `frames` frames from a first launch (the writable folder must hold no saves),
// seeded with `seed`; memory is sampled every `sampleEvery` frames after the first `warmUp`.
SoakReport runSoak(int frames, uint32_t seed, int warmUp, int sampleEvery);

} // namespace soak
