/*
 * Plays the game headless for a set number of frames and gathers a SoakReport while it runs. Two
 * callbacks fill the report: the log sink counts and filters each line it is given, and the
 * per-frame hook follows battles, layers and memory before it lets the random player act. Both
 * write into objects local to runSoak, so the sink and the input mapper are put back before it
 * returns. The report's growth figures and text are worked out afterwards from the stored samples
 * and counters.
 */
#include "SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "AppDelegate.h"
#include "MemoryGauge.h"
#include "QuadCountingRenderer.h"
#include "ScreenNames.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "launcher/HudControls.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"

namespace soak {

namespace {

// Matched as case-sensitive substrings anywhere in a line, whatever its log level, so a plain info
// line containing "not found" counts as bad too.
constexpr const char* kBadLogTexts[] = {
    "Assert failed",             // the engine's assertion log
    "layout has no",             // a screen asks its layout for a widget it lacks
    "layout file",               // a layout missing or refused
    "the widget shows nothing",  // a widget's picture missing
    "is missing",                // a picture, frame or file asked for by name
    "not found",
};
constexpr size_t kBadLinesKept = 20;
constexpr int kScreenCheckEvery = 5;  // frames between looks at what is on show

// The pointer to member picks the figure to compare, so heap and resident memory share one
// calculation.
int64_t peakGrowth(const std::vector<MemorySample>& samples, uint64_t MemorySample::*figure)
{
    // With a single sample the earlier half would be empty, its peak 0, and the whole figure would
    // pass for growth.
    if (samples.size() < 2) return 0;
    // An odd count puts the middle sample in the later half: of 5 samples, 2 are early and 3 late.
    const size_t half = samples.size() / 2;
    uint64_t early = 0, late = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        uint64_t& peak = i < half ? early : late;
        peak = std::max(peak, samples[i].*figure);
    }
    // Cast before subtracting, as unsigned values would wrap when memory shrinks: peaks of 50 then
    // 48 MiB give -2 MiB.
    return static_cast<int64_t>(late) - static_cast<int64_t>(early);
}

std::string megabytes(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

} // namespace

bool isBadLogLine(const char* line)
{
    for (const char* text : kBadLogTexts)
        if (std::strstr(line, text)) return true;
    return false;
}

int64_t SoakReport::heapPeakGrowth() const
{
    return peakGrowth(memory, &MemorySample::liveHeap);
}

int64_t SoakReport::residentPeakGrowth() const
{
    return peakGrowth(memory, &MemorySample::resident);
}

std::string SoakReport::summary() const
{
    std::string text;
    char line[512];
    std::snprintf(line, sizeof line, "%d of %d frames in %.1f s%s; input: %d button taps, %d taps anywhere, %d swipes, %d holds, %d keys, %d stick holds\n",
                  framesRun, framesAsked, seconds, underAddressSanitizer() ? " (AddressSanitizer)" : "", input.buttonTaps,
                  input.anywhereTaps, input.swipes, input.holds, input.keys, input.stickHolds);
    text += line;
    text += "frames on show per layer:\n";
    for (const auto& [name, frames] : framesOnLayer) {
        std::snprintf(line, sizeof line, "  %-28s %8d\n", name.c_str(), frames);
        text += line;
    }
    // Written through the fixed buffer, so snprintf cuts a very long combination of names instead
    // of overrunning it.
    std::snprintf(line, sizeof line, "%zu screen combinations; longest unchanged: %d frames on \"%s\"\n",
                  screensEntered.size(), longestStay, longestStayScreen.c_str());
    text += line;
    std::snprintf(line, sizeof line, "battles: %d loaded, %d won, %d lost\n", battles, battlesWon, battlesLost);
    text += line;
    std::snprintf(line, sizeof line, "log: %d lines, %d warnings, %d errors, %d bad lines\n", logLines, warningLines, errorLines,
                  badLogLineCount);
    text += line;
    // Appended directly, not through the buffer, so a long log line is kept whole.
    for (const std::string& bad : badLogLines) text += "  " + bad + "\n";
    // A run that ends before its warm-up has no samples, and front() below needs at least one.
    if (!memory.empty()) {
        // The low starts from a real sample because a start of 0 would win every min; the highs
        // can start at 0.
        uint64_t heapLow = memory.front().liveHeap, heapHigh = 0, residentHigh = 0;
        for (const MemorySample& sample : memory) {
            heapLow = std::min(heapLow, sample.liveHeap);
            heapHigh = std::max(heapHigh, sample.liveHeap);
            residentHigh = std::max(residentHigh, sample.resident);
        }
        text += "memory after warm-up (" + std::to_string(memory.size()) + " samples): live heap " + megabytes(heapLow) +
                " to " + megabytes(heapHigh) + ", peak growth " + std::to_string(heapPeakGrowth() / 1024) +
                " KiB; resident peak " + megabytes(residentHigh) + ", peak growth " +
                std::to_string(residentPeakGrowth() / 1024) + " KiB\n";
        for (const MemorySample& sample : memory) {
            std::snprintf(line, sizeof line, "  frame %8d  heap %8.1f MiB  resident %8.1f MiB  %s\n", sample.frame,
                          static_cast<double>(sample.liveHeap) / 1048576.0, static_cast<double>(sample.resident) / 1048576.0,
                          sample.screen.c_str());
            text += line;
        }
    }
    return text;
}

SoakReport runSoak(int frames, uint32_t seed, int warmUp, int sampleEvery)
{
    SoakReport report;
    report.framesAsked = frames;
    // Room for the samples is taken up front, so the vector need not regrow during the run and
    // disturb the heap figures it records: 50000 frames sampled every 1000 reserve 51.
    report.memory.reserve(static_cast<size_t>(frames / std::max(1, sampleEvery) + 1));
    report.badLogLines.reserve(kBadLinesKept);

    // The sink runs for every line: it only compares, so the log costs the run no memory.
    engine::LogSink previousSink = engine::setLogSink([&report](engine::LogLevel level, const char* line) {
        ++report.logLines;
        if (level == engine::LogLevel::Warning) ++report.warningLines;
        if (level == engine::LogLevel::Error) ++report.errorLines;
        if (!isBadLogLine(line)) return;
        ++report.badLogLineCount;
        // Only the first 20 texts are kept, while the count above goes on.
        if (report.badLogLines.size() < kBadLinesKept) report.badLogLines.emplace_back(line);
    });

    launcher::HudControls controls;
    controls.setAimOrigin(&HudLayer::heroScreenPosition);
    engine::setInputMapper(&controls);

    RandomPlayer player(seed);
    testsupport::QuadCountingRenderer renderer;
    std::string screen, current;
    std::vector<std::string> layersOnShow;
    int screenSince = 0;
    const StageScene* stage = nullptr;
    int stageState = GAME_STATE_NONE;

    engine::HeadlessOptions options;
    options.frames = frames;
    options.seed = static_cast<long>(seed);
    options.renderer = &renderer;
    options.onFrame = [&](int frame) {
        if (StageScene::stageScene != stage) {
            stage = StageScene::stageScene;
            // A new battle is compared with GAME_STATE_NONE, not with the result the last one
            // ended on.
            stageState = GAME_STATE_NONE;
            if (stage) ++report.battles;
        }
        // Acts only on a change of state, so a battle that stays won for many frames adds one win.
        if (stage && stage->getm_nGameState() != stageState) {
            stageState = stage->getm_nGameState();
            if (stageState == GAME_STATE_WIN) ++report.battlesWon;
            if (stageState == GAME_STATE_FAILED) ++report.battlesLost;
        }
        if (frame % kScreenCheckEvery == 0) {
            current = screenName();
            if (current != screen) {
                screen = current;
                screenSince = frame;
                ++report.screensEntered[screen];
                // The list is fetched again only when the joined name changes, and reused at the
                // looks in between.
                layersOnShow = layerNames();
            }
            // Each look stands for the 5 frames up to the next, so a layer seen at frames 10 and
            // 15 is credited with 10; one that comes and goes between looks is not seen.
            for (const std::string& layer : layersOnShow) report.framesOnLayer[layer] += kScreenCheckEvery;
            if (frame - screenSince > report.longestStay) {
                report.longestStay = frame - screenSince;
                report.longestStayScreen = screen;
            }
        }
        // With a warm-up of 10000 and a step of 1000, samples fall on frames 10000, 11000, 12000
        // and so on. The screen stored is the one from the latest look, up to 4 frames old.
        if (frame >= warmUp && (frame - warmUp) % sampleEvery == 0)
            report.memory.push_back({frame, residentBytes(), liveHeapBytes(), screen});
        // Comes last, so the figures above describe the frame before this turn's input.
        player.beforeFrame(1.0f / 60.0f);
    };

    const auto start = std::chrono::steady_clock::now();
    engine::HeadlessPlatform platform(std::move(options));
    report.framesRun = platform.run(createGameApplication());
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.input = player.counts();

    // The mapper is a local object and the sink holds a reference to the local report, so neither
    // may stay installed after the return.
    engine::setInputMapper(nullptr);
    engine::setLogSink(previousSink);
    return report;
}

} // namespace soak
