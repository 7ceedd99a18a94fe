// ReplayPlayer: plays a replay back. Before the run it writes the replay's save files into the
// run's save folder; before each frame it hands the engine that frame's recorded input (touches
// to the dispatcher, wheel turns, minimise and restore to the application) and it answers the
// exit confirmation as the player did.
#pragma once

#include "launcher/ReplayFile.h"

#include <cstddef>
#include <string>

namespace engine {
class Application;
}

namespace launcher {

class ReplayPlayer {
public:
    // The player of the running session, or null.
    static ReplayPlayer* active();

    // Reads and checks the file; false with a log line saying what is wrong.
    static bool load(const std::string& path, Replay& replay);

    explicit ReplayPlayer(Replay replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    const Replay& replay() const { return replay_; }

    // Writes the replay's files into `folder` (made when missing). False (logged) when a file
    // cannot be written.
    bool writeSaveFiles(const std::string& folder) const;
    // Dispatches the input recorded for `frame` (from 0).
    void beforeFrame(int frame, engine::Application& application);
    // The next recorded answer to the exit confirmation; true (leave) when none is left.
    bool nextExitAnswer();

private:
    Replay replay_;
    std::size_t next_ = 0;
    std::size_t nextExit_ = 0;
};

} // namespace launcher
