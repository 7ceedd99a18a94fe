// ReplaySession: --record and --replay around one launcher run. Before the run it takes a
// replay's start into the options (seed, clock, frame time and size, the start argument, the
// frame count) or fixes a recording's seed and clock; once the save folder is known it writes
// the replay's save files there or starts the recorder. The runs reach the player and the
// recorder through ReplayPlayer::active() and ReplayRecorder::active().
#pragma once

#include "launcher/LauncherOptions.h"
#include "launcher/ReplayPlayer.h"
#include "launcher/ReplayRecorder.h"

#include <memory>

namespace launcher {

class ReplaySession {
public:
    // Before prepareRun. False (logged): the run must not start.
    bool prepare(LauncherOptions& options);
    // After prepareRun, before the application launches.
    bool start(const LauncherOptions& options);
    // After the run: the recording gets its end line.
    void finish();

private:
    std::unique_ptr<ReplayPlayer> player_;
    std::unique_ptr<ReplayRecorder> recorder_;
};

} // namespace launcher
