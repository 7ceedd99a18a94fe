/*
 * Reads and writes the line-based text of a recorded session. parseReplay goes through a header
 * line, then the start section of keyed lines up to "events", then frame-numbered events in
 * ascending order and an optional "end" line. Small strict parsers check each field, and the first
 * bad line ends the parse with its number in the message. The writing side gives the start section
 * as one text and each event as one line, so events can be appended one at a time. Words and
 * number formats on the two sides must stay matched.
 */
#include "launcher/ReplayFile.h"

#include "engine/Base64.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace launcher {
namespace {

// These limits bound what a file may hold for points and wheel turns, well inside the range of a
// float.
constexpr float kLargestPoint = 1e6f;  // far beyond any screen, still exact enough in a float
constexpr float kLargestNotches = 1e4f;

std::vector<std::string> words(const std::string& line)
{
    // Stream extraction splits on any run of whitespace, so extra spaces between fields do no harm
    // and a blank line gives an empty list.
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

bool wholeNumber(const std::string& text, long long minimum, long long maximum, long long& value)
{
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    // Cleared first because strtoll reports overflow through errno and leaves an old value in
    // place on success.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || parsed < minimum || parsed > maximum) return false;
    value = parsed;
    return true;
}

bool frameNumber(const std::string& text, int& frame)
{
    long long value = 0;
    // The limit is one below INT_MAX because parseReplay computes frame + 1, which would otherwise
    // overflow.
    if (!wholeNumber(text, 0, INT_MAX - 1, value)) return false;
    frame = static_cast<int>(value);
    return true;
}

bool realNumber(const std::string& text, double minimum, double maximum, double& value)
{
    if (text.empty() || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod also reads words such as "nan" and "inf". A NaN would slip past the two range
    // comparisons, since both are false for it, so the finite test is what refuses it.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(parsed) || parsed < minimum ||
        parsed > maximum)
        return false;
    value = parsed;
    return true;
}

bool coordinate(const std::string& text, float& value)
{
    double parsed = 0;
    if (!realNumber(text, -kLargestPoint, kLargestPoint, parsed)) return false;
    value = static_cast<float>(parsed);
    return true;
}

bool touchPhase(const std::string& word, engine::TouchPhase& phase)
{
    // These words must stay the same as those phaseWord writes, or recorded touches would no
    // longer parse.
    if (word == "began") phase = engine::TouchPhase::Began;
    else if (word == "moved") phase = engine::TouchPhase::Moved;
    else if (word == "ended") phase = engine::TouchPhase::Ended;
    else if (word == "cancelled") phase = engine::TouchPhase::Cancelled;
    else return false;
    return true;
}

const char* phaseWord(engine::TouchPhase phase)
{
    switch (phase) {
    case engine::TouchPhase::Began: return "began";
    case engine::TouchPhase::Moved: return "moved";
    case engine::TouchPhase::Ended: return "ended";
    case engine::TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumeration; the function still has to return a word.
    return "cancelled";
}

// Fields after the frame of an event line.
bool parseEvent(const std::vector<std::string>& w, ReplayEvent& event, std::string& why)
{
    // Needs at least two words, which parseReplay checks before calling. On failure the event may
    // be partly filled, and the caller drops it.
    const std::string& kind = w[1];
    if (kind == "touch") {
        long long id = 0;
        // The count is tested first, so the indexed words are known to exist when the later
        // conditions run.
        if (w.size() != 6 || !wholeNumber(w[2], 0, INT_MAX, id) || !touchPhase(w[3], event.phase) ||
            !coordinate(w[4], event.point.x) || !coordinate(w[5], event.point.y)) {
            why = "want \"FRAME touch ID began|moved|ended|cancelled X Y\"";
            return false;
        }
        event.kind = ReplayEvent::Kind::Touch;
        event.touchId = static_cast<int>(id);
        return true;
    }
    if (kind == "wheel") {
        double notches = 0;
        if (w.size() != 5 || !coordinate(w[2], event.point.x) || !coordinate(w[3], event.point.y) ||
            !realNumber(w[4], -kLargestNotches, kLargestNotches, notches)) {
            why = "want \"FRAME wheel X Y NOTCHES\"";
            return false;
        }
        event.kind = ReplayEvent::Kind::Wheel;
        event.notches = static_cast<float>(notches);
        return true;
    }
    if (kind == "background" || kind == "foreground" || kind == "close") {
        if (w.size() != 2) {
            why = "nothing may follow \"" + kind + "\"";
            return false;
        }
        event.kind = kind == "background"   ? ReplayEvent::Kind::Background
                     : kind == "foreground" ? ReplayEvent::Kind::Foreground
                                            : ReplayEvent::Kind::Close;
        return true;
    }
    if (kind == "exit") {
        if (w.size() != 3 || (w[2] != "0" && w[2] != "1")) {
            why = "want \"FRAME exit 0|1\"";
            return false;
        }
        event.kind = ReplayEvent::Kind::Exit;
        // The test above leaves only "0" and "1", so anything that is not "1" here is a plain 0.
        event.leave = w[2] == "1";
        return true;
    }
    // The quoted word is cut to 20 characters so that a damaged file cannot produce a huge
    // message.
    why = "unknown event \"" + kind.substr(0, 20) + "\"";
    return false;
}

} // namespace

bool isPlainFileName(const std::string& name)
{
    // Refusing a leading dot rules out "." and ".." as well as hidden names. Slashes and
    // backslashes are not in the accepted set below, so a name cannot point into another folder.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

bool parseReplay(const std::string& text, Replay& out, std::string& error)
{
    // Everything is collected in a local value and moved to the output at the very end, so a
    // failed parse leaves the caller's replay as it was.
    Replay replay;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool inEvents = false, ended = false;
    bool haveSeed = false, haveClock = false, haveFrameTime = false, haveSize = false;
    int reached = 0;  // frames the file shows were run
    int earliest = 0; // no event may come before this frame
    // Sets the message and returns false, so that "return fail(...)" both reports and stops.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        // Blank lines are counted too, which keeps the number in a message equal to the line seen
        // in an editor.
        ++lineNumber;
        // getline removes only the newline, so the carriage return of a file with Windows line
        // ends is taken off here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1) {
            if (line != kReplayHeader) return fail(std::string("not a replay (the first line is not \"") + kReplayHeader + "\")");
            continue;
        }
        const std::vector<std::string> w = words(line);
        // This comes before the test for text after the end, so trailing blank lines are allowed.
        if (w.empty()) continue;
        if (ended) return fail("text after the end line");
        if (!inEvents) {
            const std::string& key = w[0];
            long long number = 0;
            double real = 0;
            if (key == "seed") {
                if (w.size() != 2 || !wholeNumber(w[1], LONG_MIN, LONG_MAX, number)) return fail("want \"seed N\"");
                replay.seed = static_cast<long>(number);
                // The four flags record that a line was present, as the value itself cannot show
                // it. A repeated line simply replaces the earlier value.
                haveSeed = true;
            } else if (key == "clock") {
                if (w.size() != 2 || !wholeNumber(w[1], 0, kReplayLatestClockMicros, number))
                    return fail("want \"clock MICROSECONDS\" (from 0 to the year 3000)");
                replay.clockStartMicros = number;
                haveClock = true;
            } else if (key == "frame-time") {
                if (w.size() != 2 || !realNumber(w[1], 1e-4, 1.0, real) || !(real > 0))
                    return fail("want \"frame-time SECONDS\" (above 0, at most 1)");
                replay.frameTime = real;
                haveFrameTime = true;
            } else if (key == "frame-size") {
                long long width = 0, height = 0;
                if (w.size() != 3 || !wholeNumber(w[1], 1, 16384, width) || !wholeNumber(w[2], 1, 16384, height))
                    return fail("want \"frame-size WIDTH HEIGHT\" (1..16384 pixels)");
                replay.width = static_cast<int>(width);
                replay.height = static_cast<int>(height);
                haveSize = true;
            } else if (key == "start") {
                // Taken from the raw line and not from the split words, so spaces inside the
                // argument survive. One separating space is removed: "start level=1:3" gives
                // "level=1:3", and "start " gives an empty argument.
                std::string value = line.substr(line.find("start") + 5);
                if (!value.empty() && value[0] == ' ') value.erase(0, 1);
                replay.startArgument = value;
            } else if (key == "file") {
                if (w.size() != 3 || !isPlainFileName(w[1])) return fail("want \"file NAME BASE64\" with a plain file name");
                if (static_cast<int>(replay.files.size()) >= kReplayMaxFiles) return fail("too many files");
                // Four base64 characters carry three bytes, so the size is estimated before any
                // decoding is done. Padding can make the estimate up to 2 too high (one byte is
                // written as 4 characters and counts as 3), which the added 3 allows for.
                if (w[2].size() / 4 * 3 > kReplayMaxFileBytes + 3) return fail("file " + w[1] + " is too large");
                engine::Data bytes;
                if (!engine::base64::decode(w[2], bytes)) return fail("file " + w[1] + " is not base64");
                for (const ReplayFileEntry& file : replay.files)
                    if (file.name == w[1]) return fail("file " + w[1] + " given twice");
                // Building the string from pointer and length keeps zero bytes inside the file.
                replay.files.push_back(
                    {w[1], std::string(reinterpret_cast<const char*>(bytes.getBytes()), bytes.getSize())});
            } else if (key == "events") {
                if (w.size() != 1) return fail("nothing may follow \"events\"");
                // Only these four are required; the start argument and the files may be absent.
                if (!haveSeed || !haveClock || !haveFrameTime || !haveSize)
                    return fail("the start lacks one of seed, clock, frame-time, frame-size");
                inEvents = true;
            } else {
                return fail("unknown start line \"" + key.substr(0, 20) + "\"");
            }
            continue;
        }
        if (w[0] == "end") {
            int frames = 0;
            if (w.size() != 2 || !frameNumber(w[1], frames)) return fail("want \"end FRAMES\"");
            // An event in frame 5 shows that 6 frames ran, so "end 5" after it is refused and "end
            // 6" accepted.
            if (frames < reached) return fail("the end comes before frames already recorded");
            replay.frames = frames;
            ended = true;
            continue;
        }
        int frame = 0;
        if (w.size() < 2 || !frameNumber(w[0], frame)) return fail("want \"FRAME EVENT ...\" or \"end FRAMES\"");
        // Equal numbers are fine, as several events may fall in one frame; only a step backwards
        // is refused.
        if (frame < earliest) return fail("frame " + w[0] + " comes after a later frame");
        earliest = frame;
        if (w[1] == "at") {
            if (w.size() != 2) return fail("nothing may follow \"at\"");
            // An "at" line counts the frames before its number, while an event needs its own frame
            // as well: "120 at" stands for 120 frames, "120 touch ..." for 121.
            reached = std::max(reached, frame);
            continue;
        }
        ReplayEvent event;
        event.frame = frame;
        std::string why;
        if (!parseEvent(w, event, why)) return fail(why);
        replay.events.push_back(event);
        reached = std::max(reached, frame + 1);
    }
    // An empty text never enters the loop, so there is no line number to report.
    if (lineNumber == 0) {
        error = "the file is empty";
        return false;
    }
    if (!inEvents) return fail("the file ends before its events");
    // A recording without its end line is still accepted. It is marked as not complete, and its
    // length comes from the highest frame count its lines prove.
    replay.complete = ended;
    if (!ended) replay.frames = reached;
    out = std::move(replay);
    return true;
}

std::string replayHeaderText(const Replay& start)
{
    std::string text = std::string(kReplayHeader) + "\n";
    char line[160];
    // 17 significant digits bring a double back exactly. With 64-bit numbers at their longest
    // these four lines take 124 characters, so the buffer of 160 holds them; a further field has
    // to fit in the rest.
    std::snprintf(line, sizeof line, "seed %ld\nclock %lld\nframe-time %.17g\nframe-size %d %d\n", start.seed,
                  static_cast<long long>(start.clockStartMicros), start.frameTime, start.width, start.height);
    text += line;
    std::string argument = start.startArgument;
    // A line break here would start a new line that parseReplay reads as a start line of its own.
    for (char& c : argument)
        if (c == '\n' || c == '\r') c = ' ';  // one line, whatever the game was given
    text += "start " + argument + "\n";
    for (const ReplayFileEntry& file : start.files) {
        text += "file " + file.name + " " +
                engine::base64::encode(reinterpret_cast<const unsigned char*>(file.bytes.data()), file.bytes.size()) +
                "\n";
    }
    // Closes the start section, so event lines can follow directly.
    text += "events\n";
    return text;
}

std::size_t formatReplayEvent(const ReplayEvent& event, char* line, std::size_t size)
{
    // Writes into the caller's buffer and builds no string, so formatting an event allocates
    // nothing here.
    int length = 0;
    // %.9g keeps every float exactly: the replay dispatches the very points recorded.
    switch (event.kind) {
    case ReplayEvent::Kind::Touch:
        length = std::snprintf(line, size, "%d touch %d %s %.9g %.9g\n", event.frame, event.touchId,
                               phaseWord(event.phase), event.point.x, event.point.y);
        break;
    case ReplayEvent::Kind::Wheel:
        length = std::snprintf(line, size, "%d wheel %.9g %.9g %.9g\n", event.frame, event.point.x, event.point.y,
                               event.notches);
        break;
    case ReplayEvent::Kind::Background:
        length = std::snprintf(line, size, "%d background\n", event.frame);
        break;
    case ReplayEvent::Kind::Foreground:
        length = std::snprintf(line, size, "%d foreground\n", event.frame);
        break;
    case ReplayEvent::Kind::Close:
        length = std::snprintf(line, size, "%d close\n", event.frame);
        break;
    case ReplayEvent::Kind::Exit:
        // Written as 1 or 0, the two values parseEvent accepts.
        length = std::snprintf(line, size, "%d exit %d\n", event.frame, event.leave ? 1 : 0);
        break;
    }
    // A negative length is a formatting error. Size 0 is handled here too, because size - 1 below
    // would wrap round to a huge number.
    if (length < 0 || size == 0) return 0;
    // snprintf returns the length the full line would need, even when it was cut. Wanting 70
    // characters in a buffer of 64 stores 63 and a terminator, so 63 is returned.
    return std::min(static_cast<std::size_t>(length), size - 1);
}

std::string replayEventText(const ReplayEvent& event)
{
    char line[kReplayEventLineSize];
    // The returned length excludes the terminator, so the string holds just the line with its
    // newline.
    return std::string(line, formatReplayEvent(event, line, sizeof line));
}

} // namespace launcher
