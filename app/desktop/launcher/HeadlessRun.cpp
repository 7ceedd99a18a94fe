// The headless mode: the engine's headless platform with the launcher's options, and an
// off-screen renderer only when a screenshot is asked for.
#include "launcher/AssetWatcher.h"
#include "launcher/Launcher.h"
#include "launcher/ReplayPlayer.h"
#include "launcher/ReplayRecorder.h"
#include "launcher/ScreenshotSchedule.h"

#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"

#include <memory>

namespace launcher {

int runHeadless(const LauncherOptions& options, engine::Application* application)
{
    ScreenshotSchedule screenshots(options.screenshots);
    std::unique_ptr<engine::SdlRenderer> renderer;
    // Without scheduled screenshots the renderer stays null and the run draws nothing; a failed
    // creation is logged and the run goes on just the same.
    if (!screenshots.empty()) {
        renderer = engine::SdlRenderer::createOffscreen(options.width, options.height);
        if (!renderer) engine::logAt(engine::LogLevel::Error, "Launcher: no off-screen renderer; no screenshots");
    }

    engine::HeadlessOptions run;
    // Zero or a negative count means the default length, so a headless run always has an end.
    run.frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
    run.seed = options.seed;
    run.frameSize = engine::Size(static_cast<float>(options.width), static_cast<float>(options.height));
    if (!options.touchScript.empty()) run.touches = engine::TouchScript::load(options.touchScript);
    run.renderer = renderer.get();
    engine::Renderer* drawn = renderer.get();
    if (options.clockStartMicros >= 0) run.clockStartMicros = options.clockStartMicros;
    if (options.fixedFrameTime > 0) run.frameTime = options.fixedFrameTime;
    // The active replay is looked up on every frame, before the frame runs, so its input is in
    // place for that frame.
    run.beforeFrame = [application](int frame) {
        if (ReplayPlayer* replay = ReplayPlayer::active()) replay->beforeFrame(frame, *application);
    };
    std::unique_ptr<AssetWatcher> watcher = watcherFor(options);
    // Read after the override above, so the watcher's poll interval counts the frame time the run
    // really uses.
    const float frameTime = static_cast<float>(run.frameTime);
    run.onFrame = [&screenshots, drawn, &watcher, frameTime](int frame) {
        if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->afterFrame(frame);
        if (watcher) watcher->afterFrame(frameTime);
        screenshots.afterFrame(frame + 1, drawn);
    };

    // The frame callbacks hold references to the screenshots and the watcher, and the platform
    // gets a bare renderer pointer. All three are declared earlier, so they outlive the platform.
    engine::HeadlessPlatform platform(std::move(run));
    const int frames = platform.run(application);  // destroys the application
    screenshots.finish();
    engine::log("Launcher: headless run ended after %d frames", frames);
    // Not a single frame: the application refused to launch.
    return frames > 0 ? 0 : 1;
}

} // namespace launcher
