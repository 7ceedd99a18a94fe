// WindowState: the window's size and full screen kept between runs, in "window.txt" of the
// save folder ("size 1024 600", "fullscreen 1"). The next window run starts that way unless
// the command line says otherwise (--size; --fullscreen). A missing or damaged file gives the
// 800 x 480 window; bad lines are logged and skipped.
#pragma once

#include <string>

namespace launcher {

struct WindowState {
    static constexpr const char* kFileName = "window.txt";

    int width = 800;  // the window's size when not in full screen
    int height = 480;
    bool fullscreen = false;

    static WindowState parse(const std::string& text, const std::string& source);
    std::string format() const;
    static WindowState load(const std::string& folder);
    // Replaces the file as a whole (written beside it, then renamed); false when it cannot.
    bool save(const std::string& folder) const;
};

} // namespace launcher
