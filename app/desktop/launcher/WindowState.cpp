/*
 * Turns the kept window settings into text and back. load() reads the file and hands its text to
 * parse(), which starts from the defaults and changes only what a valid line names; save() writes
 * the text of format(), in the same two-line form.
 */
#include "launcher/WindowState.h"

#include "engine/Log.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace launcher {
namespace {

constexpr int kLargestSide = 16384;  // as --size allows
constexpr int kSmallestWidth = 400, kSmallestHeight = 240;  // the window's minimum size

} // namespace

WindowState WindowState::parse(const std::string& text, const std::string& source)
{
    WindowState state;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Blank lines pass without a warning but still count, so the logged numbers match the
        // file.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        char key[16] = {};
        int a = 0, b = 0;
        char rest = 0;
        // The final %c catches anything after the numbers: "size 1024 600" reads 3 items, "size
        // 1024 600 x" reads 4 and is skipped. %15s leaves room in key for the terminator.
        const int read = std::sscanf(line.c_str(), "%15s %d %d %c", key, &a, &b, &rest);
        const std::string name = key;
        // Both sides must be in range or neither is taken; of several valid lines the last wins.
        if (name == "size" && read == 3 && a >= kSmallestWidth && a <= kLargestSide && b >= kSmallestHeight &&
            b <= kLargestSide) {
            state.width = a;
            state.height = b;
        } else if (name == "fullscreen" && read == 2 && (a == 0 || a == 1)) {
            state.fullscreen = a == 1;
        } else {
            engine::logAt(engine::LogLevel::Warning, "%s:%d: line skipped (want \"size W H\" or \"fullscreen 0|1\"): %.40s",
                          source.c_str(), number, line.c_str());
        }
    }
    return state;
}

std::string WindowState::format() const
{
    return "size " + std::to_string(width) + " " + std::to_string(height) + "\nfullscreen " +
           (fullscreen ? "1" : "0") + "\n";
}

WindowState WindowState::load(const std::string& folder)
{
    const std::string path = folder + kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return WindowState{};
    std::string text(4096, '\0');  // two short lines; anything longer is not this file
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A short file ends the read early, and gcount() tells how much arrived; the zero padding must
    // not reach parse().
    text.resize(static_cast<size_t>(in.gcount()));
    return parse(text, path);
}

bool WindowState::save(const std::string& folder) const
{
    const std::string path = folder + kFileName;
    const std::string scratch = path + ".new";
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << format();
        // Closing flushes the buffer, so a full disk shows in the stream's state before the
        // rename.
        out.close();
        if (!out) {
            std::remove(scratch.c_str());
            engine::logAt(engine::LogLevel::Warning, "Launcher: cannot keep the window's size in %s", path.c_str());
            return false;
        }
    }
    // Until this succeeds the previous file is untouched, so a failed write does not lose the old
    // settings.
    if (std::rename(scratch.c_str(), path.c_str()) != 0) {
        std::remove(scratch.c_str());
        engine::logAt(engine::LogLevel::Warning, "Launcher: cannot keep the window's size in %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace launcher
