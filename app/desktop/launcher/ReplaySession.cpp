/*
 * Carries one launcher run through prepare, start and finish, in that order. prepare settles the
 * options that decide how the run unfolds and, for playback, creates player_; start then chooses
 * its path by whether player_ exists, and otherwise creates recorder_ if a recording was asked
 * for. Playback wins when both are requested, because prepare returns before it looks at
 * recordFile. With neither requested, prepare and start succeed and change nothing.
 */
#include "launcher/ReplaySession.h"

#include "launcher/WindowState.h"

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/LaunchSettings.h"
#include "engine/Log.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace launcher {
namespace {

constexpr double kRecordedFrameTime = 1.0 / 60.0;

int64_t systemMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// A new folder for the saves of a replay, so a replay never writes over a player's own.
std::string newReplaySaveFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ashgrove-siege-replay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) return "";
    return pattern + "/";
}

bool isEmptyOrMissingFolder(const std::string& folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return true;
    // An existing path that is not a folder, or a folder that cannot be listed, gives false and is
    // refused by prepare.
    return std::filesystem::is_directory(folder, error) && std::filesystem::is_empty(folder, error);
}

} // namespace

bool ReplaySession::prepare(LauncherOptions& options)
{
    if (!options.replayFile.empty()) {
        Replay replay;
        if (!ReplayPlayer::load(options.replayFile, replay)) return false;
        if (options.saveDir.empty()) {
            options.saveDir = newReplaySaveFolder();
            if (options.saveDir.empty()) {
                engine::logAt(engine::LogLevel::Error, "Replay: cannot make a folder for the replay's saves");
                return false;
            }
        } else if (!isEmptyOrMissingFolder(options.saveDir)) {
            engine::logAt(engine::LogLevel::Error,
                          "Replay: %s is not empty; a replay writes its own saves and needs an empty --save-dir",
                          options.saveDir.c_str());
            return false;
        }
        options.seed = replay.seed;
        options.seedGiven = true;
        options.clockStartMicros = replay.clockStartMicros;
        options.fixedFrameTime = replay.frameTime;
        options.width = replay.width;
        options.height = replay.height;
        options.sizeGiven = true;
        // The replay's length is an upper limit, and a shorter request stands. With 1234 recorded
        // frames, a request of 0 or 5000 becomes 1234, while 300 stays 300.
        if (options.frames <= 0 || options.frames > replay.frames) options.frames = replay.frames;
        options.startArgument = replay.startArgument;
        // The replay is moved from here, so every option has to be copied out of it before this
        // line.
        player_ = std::make_unique<ReplayPlayer>(std::move(replay));
        return true;
    }
    if (!options.recordFile.empty()) {
        if (!options.seedGiven) {
            const engine::TimeValue now = engine::Clock::now();
            // A clock reading of 100 seconds and 250 microseconds gives seed 350. Storing it in
            // the options lets start write the same seed into the recording's header.
            options.seed = now.seconds + now.microseconds;
            options.seedGiven = true;
        }
        // Fixed once here, so the run's options and the header written by start carry the same
        // clock value.
        options.clockStartMicros = options.headless ? engine::HeadlessOptions{}.clockStartMicros : systemMicros();
        options.fixedFrameTime = kRecordedFrameTime;
    }
    return true;
}

bool ReplaySession::start(const LauncherOptions& options)
{
    const std::string saves = engine::FileUtils::getInstance()->getWritablePath();
    if (player_) {
        if (!player_->writeSaveFiles(saves)) return false;
        engine::logAt(engine::LogLevel::Warning, "Replay: playing %s (%d frames); its saves are in %s",
                      options.replayFile.c_str(), player_->replay().frames, saves.c_str());
        return true;
    }
    if (options.recordFile.empty()) return true;
    Replay start;
    start.seed = options.seed;
    start.clockStartMicros = options.clockStartMicros;
    start.frameTime = options.fixedFrameTime;
    start.width = options.width;
    start.height = options.height;
    // With a size given, or when headless, the options already hold the size to record.
    if (!options.headless && !options.sizeGiven) {
        // The window opens as the last run left it (WindowRun); the replay shows that size.
        const WindowState kept = WindowState::load(saves);
        start.width = kept.width;
        start.height = kept.height;
    }
    start.startArgument = engine::launchSettings().startArgument;
    recorder_ = std::make_unique<ReplayRecorder>();
    return recorder_->start(options.recordFile, start, saves);
}

void ReplaySession::finish()
{
    // The end line has to be written before the reset, since destroying the recorder only closes
    // the file.
    if (recorder_) recorder_->finish();
    recorder_.reset();
    player_.reset();
}

} // namespace launcher
