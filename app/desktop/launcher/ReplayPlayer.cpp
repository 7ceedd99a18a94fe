/*
 * Feeds a parsed recording back into the engine through two separate cursors over one event list.
 * beforeFrame moves next_ forward and dispatches what is due, passing over exit answers, while
 * nextExitAnswer moves nextExit_ forward on request, so neither disturbs the other. load fills the
 * Replay that the constructor takes over, and the constructor registers the object that active()
 * returns.
 */
#include "launcher/ReplayPlayer.h"

#include "launcher/Launcher.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ScrollWheel.h"
#include "engine/TouchDispatcher.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace launcher {
namespace {

ReplayPlayer* activePlayer = nullptr;

// A replay is a few megabytes at most; a larger file is not one.
constexpr std::uintmax_t kLargestReplayBytes = 512u << 20;

} // namespace

ReplayPlayer* ReplayPlayer::active()
{
    return activePlayer;
}

bool ReplayPlayer::load(const std::string& path, Replay& replay)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        engine::logAt(engine::LogLevel::Error, "Replay: cannot read %s", path.c_str());
        return false;
    }
    // Checked before the read below, because that read takes the whole file into memory.
    if (size > kLargestReplayBytes) {
        engine::logAt(engine::LogLevel::Error, "Replay: %s is too large to be a replay", path.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    if (!parseReplay(text, replay, why)) {
        engine::logAt(engine::LogLevel::Error, "Replay: %s is damaged (%s); nothing is played", path.c_str(), why.c_str());
        return false;
    }
    if (!replay.complete) {
        engine::logAt(engine::LogLevel::Warning,
                      "Replay: %s has no end line (the recorded run stopped early); playing the %d frames it holds",
                      path.c_str(), replay.frames);
    }
    // By now the parse has filled the caller's replay, so a false from here, unlike one from a
    // failed parse, leaves it changed.
    if (replay.frames <= 0) {
        engine::logAt(engine::LogLevel::Error, "Replay: %s holds no frames", path.c_str());
        return false;
    }
    return true;
}

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay))
{
    activePlayer = this;
}

ReplayPlayer::~ReplayPlayer()
{
    // A player constructed later may have taken the slot, and its registration must survive this
    // one's end.
    if (activePlayer == this) activePlayer = nullptr;
}

bool ReplayPlayer::writeSaveFiles(const std::string& folder) const
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    for (const ReplayFileEntry& file : replay_.files) {
        const fs::path path = fs::path(folder) / file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        // Closing first pushes out buffered bytes, so the test below also catches a write that
        // fails only at the flush, such as on a full disk.
        out.close();
        if (!out) {
            engine::logAt(engine::LogLevel::Error, "Replay: cannot write %s", path.string().c_str());
            return false;
        }
    }
    return true;
}

void ReplayPlayer::beforeFrame(int frame, engine::Application& application)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // The <= lets an event whose frame has already passed still go out instead of blocking the
    // ones behind it. The cursor steps on before the dispatch, so each event is taken once.
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) {
        const ReplayEvent& event = replay_.events[next_++];
        switch (event.kind) {
        case ReplayEvent::Kind::Touch: touches->dispatchTouch(event.touchId, event.phase, event.point); break;
        case ReplayEvent::Kind::Wheel: engine::ScrollWheel::dispatch(event.point, event.notches); break;
        case ReplayEvent::Kind::Background: application.applicationDidEnterBackground(); break;
        case ReplayEvent::Kind::Foreground: application.applicationWillEnterForeground(); break;
        case ReplayEvent::Kind::Close:
            if (CloseRequestHandler ask = closeRequestHandler()) ask();
            break;
        case ReplayEvent::Kind::Exit: break;  // taken by nextExitAnswer when the game asks
        }
    }
}

bool ReplayPlayer::nextExitAnswer()
{
    // Answers are matched by order, not by frame. With recorded answers 0 then 1, the first call
    // gives false, the second true, and later calls fall through to true.
    while (nextExit_ < replay_.events.size()) {
        const ReplayEvent& event = replay_.events[nextExit_++];
        if (event.kind == ReplayEvent::Kind::Exit) return event.leave;
    }
    return true;
}

} // namespace launcher
