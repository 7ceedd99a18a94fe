// ReplayFile: what a recorded session holds and its text form. A replay carries the start of
// the run (seed, clock, frame time and size, the game's start argument, the files of the save
// folder at the start) and every input the engine received, per frame, as the touches and
// events the keyboard, mouse, gamepad and fingers became. Played back under the same fixed
// frame time it gives the same frames.
//
//   ashgrove-siege replay 1
//   seed 1234
//   clock 1767000000000000          manual clock start, microseconds since the epoch
//   frame-time 0.016666666666666666
//   frame-size 800 480
//   start level=1:1                 the launcher's start argument (may be empty)
//   file settings.txt <base64>      one line per file of the save folder at the start
//   events
//   12 touch 100 began 400.5 240.25 frame, touch id, phase, design point (y up)
//   30 wheel 400 240 1              mouse-wheel notches at a design point
//   40 background / 41 foreground   the window was minimised / restored
//   45 close                        the window's close button asked to leave
//   50 exit 0                       the exit confirmation was answered (1 leave, 0 stay)
//   60 at                           the recording reached this frame (written now and then)
//   end 1234                        frames the run lasted
//
// A file cut short (the run crashed) plays the frames it reached. Anything else that is not
// as above makes the whole file refused with the line that is wrong.
#pragma once

#include "engine/Geometry.h"
#include "engine/Touch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

struct ReplayEvent {
    enum class Kind { Touch, Wheel, Background, Foreground, Close, Exit };
    int frame = 0;
    Kind kind = Kind::Touch;
    int touchId = 0;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vec2 point;
    float notches = 0;  // wheel
    bool leave = false;  // exit answer
};

struct ReplayFileEntry {
    std::string name;  // a plain file name inside the save folder
    std::string bytes;
};

struct Replay {
    long seed = 1;
    int64_t clockStartMicros = 0;
    double frameTime = 1.0 / 60.0;
    int width = 800;
    int height = 480;
    std::string startArgument;
    std::vector<ReplayFileEntry> files;
    std::vector<ReplayEvent> events;  // in frame order
    int frames = 0;                   // frames to play
    bool complete = false;            // the file had its end line
};

constexpr const char* kReplayHeader = "ashgrove-siege replay 1";
// Bounds of what a replay may ask for.
constexpr std::size_t kReplayMaxFileBytes = 4u << 20;
constexpr int kReplayMaxFiles = 64;
constexpr int64_t kReplayLatestClockMicros = 32503680000LL * 1000000LL;  // year 3000

// A name the replay may write into a save folder: no folders, no "." or "..", no hidden file.
bool isPlainFileName(const std::string& name);

// Parses a replay; on failure `error` says which line is wrong and why, and `replay` is left
// as it was given.
bool parseReplay(const std::string& text, Replay& replay, std::string& error);

// Text lines of the writer (each ends with a line break).
std::string replayHeaderText(const Replay& start);
std::string replayEventText(const ReplayEvent& event);
// The event's line written into `line` (at most `size` bytes with its ending zero), without
// touching the heap, for the recorder's frames; returns its length.
constexpr std::size_t kReplayEventLineSize = 160;  // room for the longest event line
std::size_t formatReplayEvent(const ReplayEvent& event, char* line, std::size_t size);

} // namespace launcher
