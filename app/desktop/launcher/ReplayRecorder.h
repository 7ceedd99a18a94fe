// ReplayRecorder: writes a session's replay (ReplayFile) while it runs. It watches the touch
// dispatcher, so every finger, click, key and gamepad input is recorded as the touch the
// engine received; the window run adds wheel turns, minimise and restore and the answers to
// the exit confirmation. Each frame's input is written once the frame has run, and the file
// is flushed every second, so a run that crashes still leaves the frames it reached.
#pragma once

#include "launcher/ReplayFile.h"

#include "engine/TouchDispatcher.h"

#include <cstdio>
#include <string>
#include <vector>

namespace launcher {

class ReplayRecorder : public engine::TouchObserver {
public:
    // The recorder of the running session, or null.
    static ReplayRecorder* active();

    ReplayRecorder() = default;
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Creates the file, writes the start (with every plain file of `saveFolder`) and starts
    // watching the director's touch dispatcher. False (logged) when the file cannot be made.
    bool start(const std::string& path, Replay start, const std::string& saveFolder);
    // `frame` (from 0) has run: its input goes to the file.
    void afterFrame(int frame);
    // Writes the end line (the frames run so far) and closes the file; input after the last
    // frame is dropped.
    void finish();

    void touchDispatched(int id, engine::TouchPhase phase, const engine::Vec2& designPoint) override;
    void wheel(const engine::Vec2& designPoint, float notches);
    void background(bool entered);
    void exitAnswered(bool leave);
    void closeRequested();

private:
    void add(ReplayEvent event);
    void stopWatching();

    std::FILE* file_ = nullptr;
    std::string path_;
    int frame_ = 0;  // the frame that the input arriving now goes to
    std::vector<ReplayEvent> pending_;  // keeps its room: steady frames allocate nothing
    char line_[kReplayEventLineSize] = {};
};

// Every plain, regular file of `folder` up to the replay's limits, by name order.
std::vector<ReplayFileEntry> readSaveFolder(const std::string& folder);

} // namespace launcher
