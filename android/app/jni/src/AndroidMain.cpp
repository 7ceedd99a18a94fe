// The game's frame loop on Android. SDL's activity runs SDL_main on its own Java thread once
// the library is loaded: the window covers the screen, the game starts through the
// renderer's surface entry, fingers become the engine's touches (normalised screen
// positions, y down, to design points, y up), and pausing the activity sends the game to
// the background. The main loop ends when the director is asked to end (the exit
// confirmation's giveExitGame(true)); the progress is then saved here, on the loop's thread.
#include <SDL.h>
#include <jni.h>

#include <algorithm>
#include <memory>

#include "AppDelegate.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "engine/TouchDispatcher.h"
#include "scene/BackKey.h"

extern "C" JNIEXPORT void JNICALL Java_com_velmora_engine_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height);

namespace {

// The drawable size given to the game and the renderer.
void resize(engine::Director* director, engine::SdlRenderer* renderer)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer->sdlRenderer(), &width, &height);
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    renderer->setDesignSize(director->getDesignResolutionSize(),
                            engine::Size(static_cast<float>(width), static_cast<float>(height)));
}

void dispatchFinger(engine::Director* director, const SDL_TouchFingerEvent& finger, engine::TouchPhase phase)
{
    const engine::Size design = director->getDesignResolutionSize();
    const engine::Vec2 point(finger.x * design.width, (1.0f - finger.y) * design.height);
    director->getTouchDispatcher()->dispatchTouch(static_cast<int>(finger.fingerId), phase, point);
}

class AndroidRun {
public:
    int run()
    {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::logAt(engine::LogLevel::Error, "Android: no video (%s)", SDL_GetError());
            return 1;
        }
        window_ = SDL_CreateWindow("Ashgrove Siege", 0, 0, 0, 0, SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_) renderer_ = engine::SdlRenderer::createForWindow(window_, true);
        if (!renderer_) {
            engine::logAt(engine::LogLevel::Error, "Android: cannot draw into the window (%s)", SDL_GetError());
            return finish(1);
        }
        director_->setRenderer(renderer_.get());
        resize(director_, renderer_.get());
        const engine::Size frame = director_->getFrameSize();
        Java_com_velmora_engine_GameRenderer_nativeInit(nullptr, nullptr, static_cast<jint>(frame.width),
                                                        static_cast<jint>(frame.height));
        loop();
        AppDelegate::frameLoopEnded();
        return finish(0);
    }

private:
    void handle(const SDL_Event& event)
    {
        renderer_->handleEvent(event);  // a lost GL context makes the textures upload again
        switch (event.type) {
        case SDL_FINGERDOWN: dispatchFinger(director_, event.tfinger, engine::TouchPhase::Began); break;
        case SDL_FINGERMOTION: dispatchFinger(director_, event.tfinger, engine::TouchPhase::Moved); break;
        case SDL_FINGERUP: dispatchFinger(director_, event.tfinger, engine::TouchPhase::Ended); break;
        case SDL_KEYDOWN:
            // The system back button: what the top screen's own back or close button does.
            if (event.key.keysym.sym == SDLK_AC_BACK && !event.key.repeat) backkey::press();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (background_) break;
            background_ = true;
            director_->getTouchDispatcher()->cancelAllTouches();
            if (engine::Application* application = engine::Application::getInstance()) application->applicationDidEnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (!background_) break;
            background_ = false;
            if (engine::Application* application = engine::Application::getInstance()) application->applicationWillEnterForeground();
            break;
        case SDL_RENDER_DEVICE_RESET: {
            // The surface was recreated: the surface entry's second call reloads and tells the game.
            resize(director_, renderer_.get());
            const engine::Size frame = director_->getFrameSize();
            Java_com_velmora_engine_GameRenderer_nativeInit(nullptr, nullptr, static_cast<jint>(frame.width),
                                                            static_cast<jint>(frame.height));
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resize(director_, renderer_.get());
            break;
        case SDL_QUIT: quit_ = true; break;
        default: break;
        }
    }

    void loop()
    {
        int64_t last = engine::Clock::nowMicros();
        while (!quit_ && !director_->isEndRequested()) {
            SDL_Event event;
            // In the background nothing is drawn; wait for the activity to come back.
            if (background_ && SDL_WaitEventTimeout(&event, 100)) handle(event);
            while (SDL_PollEvent(&event)) handle(event);
            if (quit_ || director_->isEndRequested()) break;
            if (background_) {
                last = engine::Clock::nowMicros();
                continue;
            }
            const int64_t now = engine::Clock::nowMicros();
            const float dt = std::min(0.25f, std::max(0.0f, static_cast<float>(now - last) / 1e6f));
            last = now;
            director_->mainLoop(dt);
        }
    }

    int finish(int code)
    {
        engine::Director::purge();
        director_->setRenderer(nullptr);
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        return code;
    }

    engine::Director* director_ = engine::Director::getInstance();
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    bool background_ = false;
    bool quit_ = false;
};

} // namespace

extern "C" int SDL_main(int /*argc*/, char* /*argv*/[])
{
    return AndroidRun().run();
}
