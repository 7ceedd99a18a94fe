// Fuzz target of the replay reader (the launcher's --replay file): any bytes are refused or
// give a replay whose events come in frame order within its frames and whose files have plain
// names; such a replay's files are written to a scratch folder and its input played over a
// few frames of a touch-enabled layer.
#include "FuzzScratch.h"
#include "launcher/ReplayFile.h"
#include "launcher/ReplayPlayer.h"

#include "TouchLayerApp.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using fuzzfiles::TouchLayerApp;

void check(bool holds)
{
    if (!holds) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const std::string scratch = fuzzfiles::makeScratchFolder("fuzz-replay", "saves");
    launcher::Replay replay;
    std::string error;
    if (!launcher::parseReplay(std::string(reinterpret_cast<const char*>(data), size), replay, error)) {
        check(!error.empty());
        return 0;
    }
    check(replay.frames >= 0 && replay.frameTime > 0 && replay.width > 0 && replay.height > 0);
    int previous = 0;
    for (launcher::ReplayEvent& event : replay.events) {
        check(event.frame >= previous && event.frame < replay.frames);
        check(std::isfinite(event.point.x) && std::isfinite(event.point.y) && std::isfinite(event.notches));
        previous = event.frame;
        event.frame %= 4;  // a short run still plays every event
    }
    for (const launcher::ReplayFileEntry& file : replay.files) check(launcher::isPlainFileName(file.name));

    std::stable_sort(replay.events.begin(), replay.events.end(),
                     [](const launcher::ReplayEvent& a, const launcher::ReplayEvent& b) { return a.frame < b.frame; });
    launcher::ReplayPlayer player(std::move(replay));
    check(player.writeSaveFiles(scratch + "saves/"));
    TouchLayerApp* app = new TouchLayerApp;
    engine::HeadlessOptions options;
    options.frames = 4;
    options.beforeFrame = [&player, app](int frame) { player.beforeFrame(frame, *app); };
    engine::HeadlessPlatform(std::move(options)).run(app);  // deletes the application
    return 0;
}
