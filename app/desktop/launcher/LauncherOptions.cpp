/*
 * Turns the argument list into a LauncherOptions value, or into one line of error text. A single
 * loop walks the arguments, and an option that needs a value pulls in the following argument
 * through a small lambda that moves the loop index on. Numbers go through two strict helpers that
 * accept a text only as a whole and within a range. Combinations that exclude each other are
 * checked after the loop, when every argument has been seen. The help text is kept by hand beside
 * the parser, so a change to one calls for a change to the other.
 */
#include "launcher/LauncherOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace launcher {
namespace {

// Whole decimal number in [minimum, maximum], nothing else in the text.
bool parseNumber(const std::string& text, long minimum, long maximum, long& value)
{
    // strtol would accept a leading space or plus sign by itself, so both are turned away first. A
    // minus sign passes and is left to the range check.
    if (text.empty() || text[0] == ' ' || text[0] == '+') return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a failure of this number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The end pointer must reach the end of the text: "60x" parses as 60 but stops at the x and is
    // refused. The output is written only after all checks pass.
    if (errno != 0 || end != text.c_str() + text.size() || parsed < minimum || parsed > maximum) return false;
    value = parsed;
    return true;
}

// "A<sep>B" with both parts whole numbers in range.
bool parsePair(const std::string& text, char separator, long minimum, long maximum, long& a, long& b)
{
    // The split is at the first separator: "800x480" has it at index 3 and gives "800" and "480".
    // A second separator falls into the right part and fails there, so "1:2:3" is refused because
    // of "2:3".
    const size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    // The first output may already be written when the second part fails, so callers may use the
    // pair only after a true result.
    return parseNumber(text.substr(0, at), minimum, maximum, a) &&
           parseNumber(text.substr(at + 1), minimum, maximum, b);
}

} // namespace

ParseOutcome parseLauncherOptions(int argc, const char* const* argv, LauncherOptions& options, std::string& error)
{
    // Values left in the caller's object from an earlier parse are dropped before anything is
    // read.
    options = LauncherOptions{};
    // Index 0 holds the program name, so the options start at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Options with a value take it from the next argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = option + " needs a value (see --help)";
                return false;
            }
            // Moving the shared index here makes the loop step over the value. The next argument
            // is taken whatever it looks like, so "--save-dir --mute" names a folder called
            // "--mute" and does not mute.
            out = argv[++i];
            return true;
        };
        std::string text;
        // Help ends the parsing at once: what follows it is not checked, while a bad option before
        // it is reported instead.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return ParseOutcome::Help;
        } else if (option == "--fullscreen") {
            options.fullscreen = true;
        } else if (option == "--mute") {
            options.mute = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--watch") {
            options.watch = true;
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--size") {
            if (!value(text)) return ParseOutcome::Error;
            long w = 0, h = 0;
            if (!parsePair(text, 'x', 1, 16384, w, h)) {
                error = "--size expects WIDTHxHEIGHT in pixels (1..16384), e.g. 800x480, not \"" + text + "\"";
                return ParseOutcome::Error;
            }
            options.width = static_cast<int>(w);
            options.height = static_cast<int>(h);
            // Asking for 800x480 yields the same numbers as the defaults, so this flag is what
            // tells a requested size from none.
            options.sizeGiven = true;
        } else if (option == "--save-dir") {
            if (!value(text)) return ParseOutcome::Error;
            if (text.empty()) {
                error = "--save-dir expects a folder";
                return ParseOutcome::Error;
            }
            options.saveDir = text;
        } else if (option == "--frames") {
            if (!value(text)) return ParseOutcome::Error;
            long frames = 0;
            // The upper limit lets the cast to int keep the value, and the lower limit of 1 keeps
            // a given count distinct from the default -1, which means no count.
            if (!parseNumber(text, 1, INT_MAX, frames)) {
                error = "--frames expects a whole number of frames from 1, not \"" + text + "\"";
                return ParseOutcome::Error;
            }
            options.frames = static_cast<int>(frames);
        } else if (option == "--seed") {
            if (!value(text)) return ParseOutcome::Error;
            long seed = 0;
            // Every long is a valid seed, the default 1 included, so a separate flag records that
            // one was given. A number beyond the range of long is caught through errno.
            if (!parseNumber(text, LONG_MIN, LONG_MAX, seed)) {
                error = "--seed expects a whole number, not \"" + text + "\"";
                return ParseOutcome::Error;
            }
            options.seed = seed;
            options.seedGiven = true;
        } else if (option == "--touch-script") {
            if (!value(text)) return ParseOutcome::Error;
            if (text.empty()) {
                error = "--touch-script expects a file";
                return ParseOutcome::Error;
            }
            options.touchScript = text;
        } else if (option == "--screenshot") {
            if (!value(text)) return ParseOutcome::Error;
            // Only the first colon separates, so the path may hold more of them: "60:a:b.png" is
            // frame 60 and path "a:b.png". The last test below refuses an empty path such as in
            // "60:".
            const size_t colon = text.find(':');
            long frame = 0;
            if (colon == std::string::npos || !parseNumber(text.substr(0, colon), 1, INT_MAX, frame) ||
                colon + 1 >= text.size()) {
                error = "--screenshot expects FRAME:PATH with a frame from 1, e.g. 60:shot.png, not \"" + text + "\"";
                return ParseOutcome::Error;
            }
            // Requests pile up in command-line order, unlike the other options, where a repeated
            // one replaces the earlier value.
            options.screenshots.push_back({static_cast<int>(frame), text.substr(colon + 1)});
        } else if (option == "--level") {
            if (!value(text)) return ParseOutcome::Error;
            long big = 0, small = 0;
            if (!parsePair(text, ':', 1, 99, big, small)) {
                error = "--level expects BIG:SMALL level numbers counted from 1, e.g. 1:3, not \"" + text + "\"";
                return ParseOutcome::Error;
            }
            options.levelGiven = true;
            options.bigLevel = static_cast<int>(big);
            options.smallLevel = static_cast<int>(small);
        } else if (option == "--record" || option == "--replay") {
            // Both options share this branch and differ only in the field they fill; the error
            // text uses the name that was typed.
            if (!value(text)) return ParseOutcome::Error;
            if (text.empty()) {
                error = option + " expects a file";
                return ParseOutcome::Error;
            }
            (option == "--record" ? options.recordFile : options.replayFile) = text;
        } else {
            error = "unknown option \"" + option + "\" (see --help)";
            return ParseOutcome::Error;
        }
    }
    // Checked after the loop so that the order of the options on the command line makes no
    // difference.
    if (!options.replayFile.empty()) {
        // A replay brings its own start; anything else would play a different game.
        const char* clash = !options.recordFile.empty() ? "--record"
                            : options.seedGiven         ? "--seed"
                            : options.levelGiven        ? "--level"
                            : !options.touchScript.empty() ? "--touch-script"
                                                           : nullptr;
        if (clash) {
            error = std::string("--replay cannot go with ") + clash + " (the replay brings its own start and input)";
            return ParseOutcome::Error;
        }
    }
    // Recording and replaying together were refused above, so exactly one of the two files is set
    // inside this branch and the message can name it by testing just the record file.
    if (options.watch && (!options.recordFile.empty() || !options.replayFile.empty())) {
        // A file changed while the session runs would play back as the old one (or the
        // reverse): the replay would part from what was played. Refused rather than dropped,
        // so a designer never believes the watch is on.
        error = std::string("--watch cannot go with ") + (options.recordFile.empty() ? "--replay" : "--record") +
                " (a replay plays the files as they were when it was recorded)";
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

std::string launcherUsage(const std::string& program)
{
    // One string built from adjacent literals, with the columns aligned by hand. It repeats values
    // held elsewhere, such as the 800x480 size and the 600 headless frames of
    // kDefaultHeadlessFrames, so these have to be changed together.
    return "Usage: " + program + " [options]\n"
           "\n"
           "Ashgrove Siege, a top-down zombie shooter.\n"
           "\n"
           "  --size WxH            window size in pixels (default: as the last run left it, first\n"
           "                        800x480); the game's 800 x 480 design area is stretched over it\n"
           "  --fullscreen          start in full screen (F11 or Alt+Enter switch at any time; the\n"
           "                        next run starts as this one ended)\n"
           "  --mute                no sound at all\n"
           "  --save-dir DIR        keep saves in DIR (default: ~/.local/share/ashgrove-siege/)\n"
           "  --headless            no window and no sound; fixed 1/60 s frames, repeatable runs\n"
           "  --frames N            stop after N frames and exit 0 (headless default: 600)\n"
           "  --seed N              seed of the random generator\n"
           "  --touch-script FILE   scripted touches, one \"frame id phase x y\" per line\n"
           "                        (phase began/moved/ended/cancelled, design points, y up)\n"
           "  --screenshot F:PATH   write frame F (counted from 1) as a PNG; may be repeated\n"
           "  --level BIG:SMALL     development start straight into a level (counted from 1)\n"
           "  --record FILE         record the session (its start, saves and every input) as a\n"
           "                        replay; the window runs on a fixed 1/60 s frame time\n"
           "  --replay FILE         play a recorded session back, frame for frame (with\n"
           "                        --headless too); saves go to a new folder unless --save-dir\n"
           "                        names an empty one\n"
           "  --watch               reload the designer's tables, texts, waves, maps, layouts and\n"
           "                        particles when they change on disk (F5: build the screen again);\n"
           "                        not with --record or --replay\n"
           "  --verbose             the whole developer log (default: warnings and errors only)\n"
           "  --help                this text\n"
           "\n"
           "Mouse clicks and touch-screen fingers are touches. F11: full screen. Keys can be moved\n"
           "in keys.txt of the save folder (see the README).\n";
}

} // namespace launcher
