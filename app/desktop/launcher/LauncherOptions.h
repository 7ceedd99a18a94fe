// LauncherOptions: the desktop program's command line, parsed into one value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

struct ScreenshotRequest {
    int frame = 0;     // taken after this frame was drawn, counting frames from 1
    std::string path;  // PNG file to write
};

struct LauncherOptions {
    int width = 800;  // window size in pixels (also the off-screen frame size)
    int height = 480;
    bool sizeGiven = false;  // else a window run takes the size the last one left
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    bool verbose = false;  // the whole developer log, not only warnings and errors
    std::string saveDir;  // empty: the per-user data folder
    int frames = -1;      // stop after this many frames; -1: run until the game ends
    bool seedGiven = false;
    long seed = 1;
    std::string touchScript;
    std::vector<ScreenshotRequest> screenshots;
    bool levelGiven = false;  // --level BIG:SMALL, a development start
    int bigLevel = 0;
    int smallLevel = 0;
    std::string recordFile;  // --record: write the session's replay there
    std::string replayFile;  // --replay: play that replay back
    // Set for a recording or a replay (not options of their own): the manual clock's start in
    // microseconds since the epoch and the fixed frame time; -1 and 0 leave the mode's own.
    int64_t clockStartMicros = -1;
    double fixedFrameTime = 0;
    std::string startArgument;  // a replay's start argument for the game (else from --level)
    bool watch = false;  // live reload of the designer's files (launcher/AssetWatcher)
    bool help = false;
};

// Frames a headless run without --frames lasts (10 s of game time).
constexpr int kDefaultHeadlessFrames = 600;

enum class ParseOutcome { Run, Help, Error };

// Parses argv[1..argc-1]. On Error, `error` holds one line naming the bad option.
ParseOutcome parseLauncherOptions(int argc, const char* const* argv, LauncherOptions& options, std::string& error);

// The --help text.
std::string launcherUsage(const std::string& program);

} // namespace launcher
