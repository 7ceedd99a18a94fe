// The window mode: an SDL window with the GPU renderer and the frame loop at the
// director's frame interval; events go through WindowEvents.
#include "launcher/AimingPointer.h"
#include "launcher/AssetWatcher.h"
#include "launcher/FullScreenSwitch.h"
#include "launcher/Launcher.h"
#include "launcher/ReplayPlayer.h"
#include "launcher/ReplayRecorder.h"
#include "launcher/ScreenshotSchedule.h"
#include "launcher/WindowEvents.h"
#include "launcher/WindowState.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/InputMapper.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace launcher {
namespace {

const char* const kWindowTitle = "Ashgrove Siege";
constexpr int kMinimumWidth = 400, kMinimumHeight = 240;

// Without one SDL falls back to a driver that shows nothing, and the game would run unseen.
// SDL_VIDEODRIVER names a driver on purpose (an off-screen one, say): that is the caller's call.
bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

bool driverChosenByUser() { return isSet("SDL_VIDEODRIVER"); }

bool displayAvailable() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || driverChosenByUser(); }

// Pacing needs real time even when the game's clock is a manual one (recordings, replays).
int64_t realMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

class WindowRun {
public:
    WindowRun(const LauncherOptions& options, engine::Application* application)
        : options_(options), application_(application), director_(engine::Director::getInstance()),
          events_(*director_, *application,
                  WindowEvents::Hooks{[this]() { toggleFullscreen(); }, [this]() { updateFrameSize(); },
                                      [this]() { closeRequested(); }}),
          screenshots_(options.screenshots)
    {
    }

    int run()
    {
        if (!displayAvailable()) {
            engine::logAt(engine::LogLevel::Error, "Launcher: no display to open the window on (DISPLAY is not set); "
                                                   "--headless runs without one");
            return finish(1);
        }
        if (!open()) return finish(1);
        if (!application_->applicationDidFinishLaunching()) {
            engine::logAt(engine::LogLevel::Error, "Launcher: the game did not launch");
            return finish(1);
        }
        watcher_ = watcherFor(options_);
        loop();
        return finish(0);
    }

private:
    bool open()
    {
        // Touches and the mouse stay apart: no synthetic mouse events from fingers or back.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::logAt(engine::LogLevel::Error, "Launcher: no video (%s)", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        // SDL falls back to drivers that show nothing when it cannot reach the display.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool showsNothing =
            driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        if (showsNothing && !driverChosenByUser()) {
            engine::logAt(engine::LogLevel::Error,
                          "Launcher: no display to open the window on (SDL could only start \"%s\"); --headless runs "
                          "without one",
                          driver);
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllersStarted_ = true;

        // The window opens as the last run left it, unless the command line says otherwise.
        const WindowState kept = WindowState::load(engine::FileUtils::getInstance()->getWritablePath());
        windowedWidth_ = options_.sizeGiven ? options_.width : kept.width;
        windowedHeight_ = options_.sizeGiven ? options_.height : kept.height;
        // Full screen comes after the window is there, the same way as F11 (FullScreenSwitch).
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth_,
                                   windowedHeight_, flags);
        if (!window_) {
            engine::logAt(engine::LogLevel::Error, "Launcher: cannot open a window (%s)", SDL_GetError());
            return false;
        }
        // Below half the design size the smallest captions stop being legible.
        SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
        renderer_ = engine::SdlRenderer::createForWindow(window_, true);
        if (!renderer_) {
            engine::logAt(engine::LogLevel::Error, "Launcher: cannot draw into the window");
            return false;
        }
        engine::log("Launcher: window %dx%d, renderer %s", windowedWidth_, windowedHeight_, renderer_->driverName());
        // Dark from the first moment: an unpainted window shows white until the game's first frame.
        SDL_SetRenderDrawColor(renderer_->sdlRenderer(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_->sdlRenderer());
        SDL_RenderPresent(renderer_->sdlRenderer());
        updateFrameSize();
        if (options_.fullscreen || kept.fullscreen) setFullscreen(true);
        director_->setRenderer(renderer_.get());
        if (!options_.touchScript.empty()) script_ = engine::TouchScript::load(options_.touchScript);
        std::stable_sort(script_.begin(), script_.end(),
                         [](const engine::ScriptedTouch& a, const engine::ScriptedTouch& b) { return a.frame < b.frame; });
        return true;
    }

    void updateFrameSize()
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_->sdlRenderer(), &w, &h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (w <= 0 || h <= 0) {
            w = ww;
            h = wh;
        }
        if (!fullScreen_.isOn()) {
            windowedWidth_ = ww;
            windowedHeight_ = wh;
        }
        director_->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        renderer_->setDesignSize(director_->getDesignResolutionSize(),
                                 engine::Size(static_cast<float>(w), static_cast<float>(h)));
        events_.setWindowSize(ww, wh);
    }

    void toggleFullscreen() { setFullscreen(!fullScreen_.isOn()); }

    // The game asks the player first (and ends the run itself); a replay's watcher just stops.
    void closeRequested()
    {
        CloseRequestHandler ask = closeRequestHandler();
        if (!ask || ReplayPlayer::active()) {
            quit_ = true;
            return;
        }
        if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->closeRequested();
        ask();
    }

    void setFullscreen(bool on)
    {
        fullScreen_.set(window_, on);
        updateFrameSize();
    }

    void handle(const SDL_Event& event)
    {
        renderer_->handleEvent(event);  // device resets make textures upload again
        if (event.type == SDL_CONTROLLERDEVICEADDED && controllersStarted_) {
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                controllers_.push_back(controller);
            }
        }
        if (watcher_ && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F5 && !event.key.repeat) {
            watcher_->showScreenAgain();
        }
        events_.handle(event);
    }

    void dispatchScript(int frame)
    {
        engine::TouchDispatcher* dispatcher = director_->getTouchDispatcher();
        while (nextScripted_ < script_.size() && script_[nextScripted_].frame <= frame) {
            const engine::ScriptedTouch& touch = script_[nextScripted_++];
            if (touch.frame == frame) dispatcher->dispatchTouch(touch.id, touch.phase, touch.point);
        }
    }

    // A recording or a replay runs on a fixed frame time, so the frames repeat exactly.
    float frameStep(int64_t now, int64_t last) const
    {
        if (options_.fixedFrameTime > 0) return static_cast<float>(options_.fixedFrameTime);
        // A long stall (a dragged window, a breakpoint) must not become one huge step.
        return std::min(0.25f, std::max(0.0f, static_cast<float>(now - last) / 1e6f));
    }

    void loop()
    {
        ReplayPlayer* replay = ReplayPlayer::active();
        events_.setReplaying(replay != nullptr);
        int64_t last = realMicros();
        int frame = 0;  // frames run so far
        while (!quit_ && !director_->isEndRequested()) {
            SDL_Event event;
            // Minimised: wait for events instead of spinning.
            if (events_.inBackground() && SDL_WaitEventTimeout(&event, 100)) handle(event);
            while (SDL_PollEvent(&event)) handle(event);
            if (quit_ || director_->isEndRequested()) break;

            const int64_t now = realMicros();
            const float dt = frameStep(now, last);
            last = now;
            if (replay) {
                replay->beforeFrame(frame, *application_);
            } else {
                if (engine::InputMapper* mapper = engine::getInputMapper()) mapper->onFrame(dt);
                dispatchScript(frame);
            }
            director_->mainLoop(dt);
            if (options_.fixedFrameTime > 0) engine::Clock::advance(options_.fixedFrameTime);
            if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->afterFrame(frame);
            pointer_.afterFrame(window_, fullScreen_.isOn());
            if (watcher_) watcher_->afterFrame(dt);
            ++frame;
            screenshots_.afterFrame(frame, renderer_.get());
            if (options_.frames > 0 && frame >= options_.frames) break;

            // Vsync usually paces the loop; without it, sleep to the frame interval.
            const double interval = director_->getAnimationInterval();
            const int64_t spent = realMicros() - now;
            const int64_t wait = static_cast<int64_t>(interval * 1e6) - spent;
            if (wait > 1000) SDL_Delay(static_cast<Uint32>(wait / 1000));
        }
    }

    int finish(int code)
    {
        screenshots_.finish();
        if (window_ && renderer_) {
            WindowState state;
            state.width = windowedWidth_;
            state.height = windowedHeight_;
            state.fullscreen = fullScreen_.isOn();
            state.save(engine::FileUtils::getInstance()->getWritablePath());
        }
        watcher_.reset();
        // The scenes exit and are cleaned up before the game object that owns the data.
        engine::Director::purge();
        director_->setRenderer(nullptr);
        delete application_;
        application_ = nullptr;
        for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
        controllers_.clear();
        renderer_.reset();
        pointer_.release(window_);
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return code;
    }

    const LauncherOptions& options_;
    engine::Application* application_;
    engine::Director* director_;
    WindowEvents events_;
    ScreenshotSchedule screenshots_;
    std::vector<engine::ScriptedTouch> script_;
    size_t nextScripted_ = 0;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<SDL_GameController*> controllers_;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    bool quit_ = false;
    int windowedWidth_ = 800, windowedHeight_ = 480;  // the size kept for the next run
    FullScreenSwitch fullScreen_;
    AimingPointer pointer_;
    std::unique_ptr<AssetWatcher> watcher_;
};

} // namespace

int runWindow(const LauncherOptions& options, engine::Application* application)
{
    if (options.clockStartMicros >= 0) engine::Clock::useManualTime(options.clockStartMicros);
    else engine::Clock::useSystemTime();
    WindowRun run(options, application);
    const int code = run.run();
    engine::Clock::useSystemTime();
    return code;
}

} // namespace launcher
