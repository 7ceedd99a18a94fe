// HeadlessPlatform: runs an Application without window or sound, frame by frame on a fixed
// frame time (1/60 s), with manual Clock time, a seeded random generator and scripted
// touches, so the same inputs give the same run. Scenario tests and the launcher's
// headless mode use it.
//
// Touch script: one event per line, "frame touchId phase x y", phase one of began, moved,
// ended, cancelled, x and y in design points (y up). '#' starts a comment; blank lines are
// skipped; a bad line is logged with its file and line number and skipped.
//
// Frame n (from 0): beforeFrame(n), the script's events of frame n are dispatched in their order, then
// Director::mainLoop(frameTime), then Clock advances by frameTime, then the frame hook runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

class Application;
class Renderer;

struct ScriptedTouch {
    int frame = 0;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 point;
};

class TouchScript {
public:
    // Parses script text; `sourceName` names it in the log lines of bad lines.
    static std::vector<ScriptedTouch> parse(const std::string& text, const std::string& sourceName = "touch script");
    // Reads and parses a file; a missing file is logged and gives no events.
    static std::vector<ScriptedTouch> load(const std::string& path);
    // "began", "moved", "ended", "cancelled"; false for anything else.
    static bool parsePhase(const std::string& word, TouchPhase& phase);
};

struct HeadlessOptions {
    int frames = 600;                     // frames to run at most
    double frameTime = 1.0 / 60.0;        // seconds per frame
    long seed = 1;                        // engine::srand48 seed
    int64_t clockStartMicros = 1600000000LL * 1000000LL;  // manual Clock start
    Size frameSize{800.0f, 480.0f};       // window size in pixels given to the director
    std::vector<ScriptedTouch> touches;   // sorted by frame when run (stable)
    Renderer* renderer = nullptr;         // optional, not owned
    // Before each frame, ahead of its scripted touches: where a caller feeds input of its own
    // (a replay, a random-input run) through the director's touch dispatcher.
    std::function<void(int frame)> beforeFrame;
    std::function<void(int frame)> onFrame;  // after each frame
};

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(HeadlessOptions options);

    // Starts from a clean director, launches the application and runs up to `frames`
    // frames (fewer when Director::end() is requested or launching fails). At the end the
    // director is purged (the scenes exit and are cleaned up), the application object is
    // deleted, the renderer given in the options is detached again and the Clock returns to
    // system time. Returns the number of frames run.
    int run(Application* application);

    const HeadlessOptions& options() const { return options_; }

private:
    HeadlessOptions options_;
};

} // namespace engine
