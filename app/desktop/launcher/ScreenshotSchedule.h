// ScreenshotSchedule: the --screenshot requests of a run, taken after their frames.
#pragma once

#include "launcher/LauncherOptions.h"

#include <vector>

namespace engine {
class Renderer;
}

namespace launcher {

class ScreenshotSchedule {
public:
    explicit ScreenshotSchedule(std::vector<ScreenshotRequest> requests);

    bool empty() const { return requests_.empty(); }
    // Writes every request of frame `frame` (counted from 1) from the renderer's last frame.
    void afterFrame(int frame, engine::Renderer* renderer);
    // Logs the requests whose frame never came; returns how many were written.
    int finish();

private:
    std::vector<ScreenshotRequest> requests_;  // sorted by frame
    std::vector<bool> done_;
    int written_ = 0;
};

} // namespace launcher
