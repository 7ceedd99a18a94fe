// The window mode: an SDL window with the GPU renderer, the frame loop at the director's
// frame interval, and the desktop's input turned into touches (or handed to the game's
// input mapper first).
#include "launcher/Launcher.h"
#include "launcher/PointerTouches.h"
#include "launcher/ScreenshotSchedule.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/InputMapper.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace launcher {
namespace {

const char* const kWindowTitle = "Ashgrove Siege";

class WindowRun {
public:
    WindowRun(const LauncherOptions& options, engine::Application* application)
        : options_(options), application_(application), director_(engine::Director::getInstance()),
          pointers_(*director_), screenshots_(options.screenshots)
    {
    }

    int run()
    {
        if (!open()) return finish(1);
        if (!application_->applicationDidFinishLaunching()) {
            engine::logAt(engine::LogLevel::Error, "Launcher: the game did not launch");
            return finish(1);
        }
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
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) controllersStarted_ = true;

        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, flags);
        if (!window_) {
            engine::logAt(engine::LogLevel::Error, "Launcher: cannot open a window (%s)", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 160, 96);
        renderer_ = engine::SdlRenderer::createForWindow(window_, true);
        if (!renderer_) {
            engine::logAt(engine::LogLevel::Error, "Launcher: cannot draw into the window");
            return false;
        }
        engine::log("Launcher: window %dx%d, renderer %s", options_.width, options_.height, renderer_->driverName());
        updateFrameSize();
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
        if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
        director_->setFrameSize(static_cast<float>(w), static_cast<float>(h));
        renderer_->setDesignSize(director_->getDesignResolutionSize(),
                                 engine::Size(static_cast<float>(w), static_cast<float>(h)));
    }

    // Window coordinates (points) to renderer output pixels (differ on high-DPI screens).
    engine::Vec2 windowToFrame(int x, int y) const
    {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const engine::Size frame = director_->getFrameSize();
        return engine::Vec2(x * frame.width / std::max(1, ww), y * frame.height / std::max(1, wh));
    }

    engine::Vec2 windowToDesign(int x, int y) const { return director_->convertToDesign(windowToFrame(x, y)); }

    void toggleFullscreen()
    {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        updateFrameSize();
    }

    void goToBackground()
    {
        if (background_) return;
        background_ = true;
        pointers_.cancelAll();
        application_->applicationDidEnterBackground();
    }

    void comeToForeground()
    {
        if (!background_) return;
        background_ = false;
        application_->applicationWillEnterForeground();
    }

    void handleWindowEvent(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            goToBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            comeToForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            pointers_.cancelAll();  // a button released outside the window never arrives
            break;
        default:
            break;
        }
    }

    void handleEvent(const SDL_Event& event)
    {
        engine::InputMapper* mapper = engine::getInputMapper();
        renderer_->handleEvent(event);
        switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goToBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            comeToForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool pressed = event.type == SDL_KEYDOWN;
            if (pressed && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                toggleFullscreen();
                break;
            }
            // Every other key (Escape backs out of dialogs) belongs to the game's mapper.
            if (mapper) mapper->onKey(event.key.keysym.sym, pressed, event.key.repeat != 0);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vec2 frame = windowToFrame(event.button.x, event.button.y);
            if (mapper && mapper->onMouseButton(director_->convertToDesign(frame), event.button.button, pressed)) break;
            if (event.button.button != SDL_BUTTON_LEFT) break;
            if (pressed) pointers_.mouseDown(frame);
            else pointers_.mouseUp(frame);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const engine::Vec2 frame = windowToFrame(event.motion.x, event.motion.y);
            if (mapper && mapper->onMouseMove(director_->convertToDesign(frame), event.motion.state)) break;
            pointers_.mouseMove(frame);
            break;
        }
        case SDL_FINGERDOWN:
            pointers_.fingerDown(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            pointers_.fingerMove(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            pointers_.fingerUp(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (controllersStarted_) openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (mapper) mapper->onGamepadAxis(event.caxis.axis, event.caxis.value / 32767.0f);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (mapper) mapper->onGamepadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
        }
    }

    void openController(int index)
    {
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) controllers_.push_back(controller);
    }

    void dispatchScript(int frame)
    {
        engine::TouchDispatcher* dispatcher = director_->getTouchDispatcher();
        while (nextScripted_ < script_.size() && script_[nextScripted_].frame <= frame) {
            const engine::ScriptedTouch& touch = script_[nextScripted_++];
            if (touch.frame == frame) dispatcher->dispatchTouch(touch.id, touch.phase, touch.point);
        }
    }

    void loop()
    {
        int64_t last = engine::Clock::nowMicros();
        int frame = 0;  // frames run so far
        while (!quit_ && !director_->isEndRequested()) {
            SDL_Event event;
            // Minimised: wait for events instead of spinning.
            if (background_ && SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
            while (SDL_PollEvent(&event)) handleEvent(event);
            if (quit_ || director_->isEndRequested()) break;

            const int64_t now = engine::Clock::nowMicros();
            // A long stall (a dragged window, a breakpoint) must not become one huge step.
            const float dt = std::min(0.25f, std::max(0.0f, static_cast<float>(now - last) / 1e6f));
            last = now;
            if (engine::InputMapper* mapper = engine::getInputMapper()) mapper->onFrame(dt);
            dispatchScript(frame);
            director_->mainLoop(dt);
            ++frame;
            screenshots_.afterFrame(frame, renderer_.get());
            if (options_.frames > 0 && frame >= options_.frames) break;

            // Vsync usually paces the loop; without it, sleep to the frame interval.
            const double interval = director_->getAnimationInterval();
            const int64_t spent = engine::Clock::nowMicros() - now;
            const int64_t wait = static_cast<int64_t>(interval * 1e6) - spent;
            if (wait > 1000) SDL_Delay(static_cast<Uint32>(wait / 1000));
        }
    }

    int finish(int code)
    {
        screenshots_.finish();
        // The scenes exit and are cleaned up before the game object that owns the data.
        engine::Director::purge();
        director_->setRenderer(nullptr);
        delete application_;
        application_ = nullptr;
        for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
        controllers_.clear();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return code;
    }

    const LauncherOptions& options_;
    engine::Application* application_;
    engine::Director* director_;
    PointerTouches pointers_;
    ScreenshotSchedule screenshots_;
    std::vector<engine::ScriptedTouch> script_;
    size_t nextScripted_ = 0;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::vector<SDL_GameController*> controllers_;
    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    bool background_ = false;
    bool quit_ = false;
};

} // namespace

int runWindow(const LauncherOptions& options, engine::Application* application)
{
    engine::Clock::useSystemTime();
    WindowRun run(options, application);
    return run.run();
}

} // namespace launcher
