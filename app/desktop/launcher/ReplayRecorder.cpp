/*
 * Turns live input into replay text in two stages. The input methods build an event and pass it to
 * add, which stamps it with frame_ and queues it in pending_; afterFrame then formats the queue
 * into line_, writes it and moves frame_ on. start must succeed before anything is kept, since a
 * null file_ makes add and afterFrame do nothing. The recorder is known to the touch dispatcher
 * and through activeRecorder by plain pointer, so both are cleared before the file is closed.
 */
#include "launcher/ReplayRecorder.h"

#include "engine/Director.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace launcher {
namespace {

ReplayRecorder* activeRecorder = nullptr;
constexpr int kFlushEveryFrames = 60;
// Input events of one frame the recorder holds without growing (a frame with more grows it once).
constexpr std::size_t kPendingEventsRoom = 64;

// The reader refuses points beyond its bounds; a recording must always read back.
float bounded(float value)
{
    // Clamping alone would turn a NaN into 1e6, because its comparisons are false; it becomes 0
    // instead, as do the infinities.
    if (!std::isfinite(value)) return 0.0f;
    return std::max(-1e6f, std::min(1e6f, value));
}

} // namespace

ReplayRecorder* ReplayRecorder::active()
{
    return activeRecorder;
}

ReplayRecorder::~ReplayRecorder()
{
    // The dispatcher must not keep a pointer to a destroyed observer. A file still open here is
    // closed without an end line, so it reads back as a run that was cut short.
    stopWatching();
    if (file_) std::fclose(file_);
}

std::vector<ReplayFileEntry> readSaveFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<ReplayFileEntry> files;
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return files;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && isPlainFileName(name)) names.push_back(name);
    }
    // Directory iteration has no set order; sorting makes both the header and the choice of files
    // under the limit repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Counts the files taken, not the names seen, so skipped files do not use up the limit.
        if (static_cast<int>(files.size()) >= kReplayMaxFiles) break;
        std::ifstream in(fs::path(folder) / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading through the buffer iterators does not set the stream's own end flag, so this
        // mainly drops a file that could not be opened.
        if (!in.good() && !in.eof()) continue;
        if (bytes.size() > kReplayMaxFileBytes) {
            engine::logAt(engine::LogLevel::Warning, "Replay: %s is too large to go with the replay", name.c_str());
            continue;
        }
        files.push_back({name, std::move(bytes)});
    }
    return files;
}

bool ReplayRecorder::start(const std::string& path, Replay start, const std::string& saveFolder)
{
    // The save folder as it is before the replay file itself may appear in it.
    start.files = readSaveFolder(saveFolder);
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    // Recording over an earlier replay inside the save folder would otherwise embed that old
    // replay in the new one. The match is by file identity, so another spelling of the path or a
    // link to it is found too; when the target does not exist yet, nothing is removed.
    start.files.erase(std::remove_if(start.files.begin(), start.files.end(),
                                     [&](const ReplayFileEntry& file) {
                                         std::error_code same;
                                         return std::filesystem::equivalent(
                                             target, std::filesystem::path(saveFolder) / file.name, same);
                                     }),
                      start.files.end());
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        engine::logAt(engine::LogLevel::Error, "Replay: cannot write %s", path.c_str());
        return false;
    }
    path_ = path;
    pending_.reserve(kPendingEventsRoom);
    const std::string header = replayHeaderText(start);
    std::fwrite(header.data(), 1, header.size(), file_);
    std::fflush(file_);
    engine::Director::getInstance()->getTouchDispatcher()->setObserver(this);
    activeRecorder = this;
    engine::log("Replay: recording to %s", path.c_str());
    return true;
}

void ReplayRecorder::stopWatching()
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // Another observer may have been set since; only this recorder's own registration is
    // withdrawn.
    if (touches->getObserver() == this) touches->setObserver(nullptr);
    if (activeRecorder == this) activeRecorder = nullptr;
}

void ReplayRecorder::add(ReplayEvent event)
{
    if (!file_) return;
    // Overrides whatever frame the caller left in the event. After afterFrame(11) frame_ is 12, so
    // a touch arriving then is written as frame 12, and playback dispatches it before frame 12
    // runs.
    event.frame = frame_;
    pending_.push_back(event);
}

void ReplayRecorder::touchDispatched(int id, engine::TouchPhase phase, const engine::Vec2& designPoint)
{
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::Touch;
    // Negative ids are stored as 0.
    event.touchId = std::max(0, id);
    event.phase = phase;
    event.point = engine::Vec2(bounded(designPoint.x), bounded(designPoint.y));
    add(event);
}

void ReplayRecorder::wheel(const engine::Vec2& designPoint, float notches)
{
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::Wheel;
    event.point = engine::Vec2(bounded(designPoint.x), bounded(designPoint.y));
    event.notches = std::max(-1e4f, std::min(1e4f, std::isfinite(notches) ? notches : 0.0f));
    add(event);
}

void ReplayRecorder::background(bool entered)
{
    ReplayEvent event;
    event.kind = entered ? ReplayEvent::Kind::Background : ReplayEvent::Kind::Foreground;
    add(event);
}

void ReplayRecorder::exitAnswered(bool leave)
{
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::Exit;
    event.leave = leave;
    add(event);
}

void ReplayRecorder::closeRequested()
{
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::Close;
    add(event);
}

void ReplayRecorder::afterFrame(int frame)
{
    if (!file_) return;
    for (const ReplayEvent& event : pending_) {
        const std::size_t length = formatReplayEvent(event, line_, sizeof line_);
        std::fwrite(line_, 1, length, file_);
    }
    pending_.clear();
    frame_ = frame + 1;
    // After frame 59 has run, frame_ is 60: "60 at" is written and flushed. The mark records
    // progress even when no input came, so a cut-off file still shows how far the run got.
    if (frame_ % kFlushEveryFrames == 0) {
        std::fprintf(file_, "%d at\n", frame_);
        std::fflush(file_);
    }
}

void ReplayRecorder::finish()
{
    // frame_ is one past the last frame run, so it is also the count: a last frame of 1233 gives
    // "end 1234".
    const int framesRun = frame_;
    stopWatching();
    if (!file_) return;
    pending_.clear();
    std::fprintf(file_, "end %d\n", std::max(framesRun, 0));
    // The results of the earlier writes are not tested one by one; the stream's error flag
    // remembers a failure among them until here.
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    std::fclose(file_);
    // Makes a second finish or a late add do nothing, and keeps the destructor from closing the
    // file again.
    file_ = nullptr;
    if (written) engine::log("Replay: %d frames recorded in %s", framesRun, path_.c_str());
    else engine::logAt(engine::LogLevel::Error, "Replay: could not finish writing %s", path_.c_str());
}

} // namespace launcher
