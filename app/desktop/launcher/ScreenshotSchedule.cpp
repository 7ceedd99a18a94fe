/*
 * Saves requested frames as PNG files as the run reaches them, and reports at the end those it
 * never reached.
 */
#include "launcher/ScreenshotSchedule.h"

#include "engine/Log.h"
#include "engine/Renderer.h"

#include <algorithm>

namespace launcher {

ScreenshotSchedule::ScreenshotSchedule(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests))
{
    // Stable, so requests for the same frame keep the order they were given in.
    std::stable_sort(requests_.begin(), requests_.end(),
                     [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.frame < b.frame; });
    // Runs parallel to requests_ by index, so requests_ must not be reordered after this.
    done_.assign(requests_.size(), false);
}

void ScreenshotSchedule::afterFrame(int frame, engine::Renderer* renderer)
{
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (requests_[i].frame != frame || done_[i]) continue;
        // Set before the attempt: a failed save is logged once, is not retried, and is not listed
        // again by finish as never reached.
        done_[i] = true;
        const char* path = requests_[i].path.c_str();
        if (renderer && renderer->saveFrameAsPng(path)) {
            ++written_;
            engine::log("Screenshot of frame %d written to %s", frame, path);
        } else {
            engine::logAt(engine::LogLevel::Error, "Screenshot of frame %d could not be written to %s", frame, path);
        }
    }
}

int ScreenshotSchedule::finish()
{
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (!done_[i]) {
            engine::logAt(engine::LogLevel::Warning, "Screenshot of frame %d (%s) not taken: the run ended first",
                          requests_[i].frame, requests_[i].path.c_str());
        }
    }
    return written_;
}

} // namespace launcher
