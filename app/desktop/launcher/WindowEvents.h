// WindowEvents: what the window run does with each SDL event: mouse buttons and fingers
// become touches (or go to the game's input mapper first), keys go to the mapper except
// F11 (full screen), minimise and restore reach the application's background and
// foreground hooks, resizes and quit go to the window run. Needs no real window, so tests
// feed it events directly.
#pragma once

#include "launcher/PointerTouches.h"

#include <SDL.h>

#include <functional>

namespace engine {
class Application;
class Director;
} // namespace engine

namespace launcher {

class WindowEvents {
public:
    struct Hooks {
        std::function<void()> toggleFullscreen;
        std::function<void()> windowResized;  // the run re-reads the sizes
        std::function<void()> quit;
    };

    WindowEvents(engine::Director& director, engine::Application& application, Hooks hooks);

    // The window's size in window coordinates (SDL mouse positions); the frame size in
    // pixels is the director's (they differ on high-density screens).
    void setWindowSize(int width, int height);
    void handle(const SDL_Event& event);
    bool inBackground() const { return background_; }
    // While a replay plays, the input of the person watching and the window's minimise and
    // restore are not the game's: only quit, resizes and the full-screen key get through.
    void setReplaying(bool replaying) { replaying_ = replaying; }

private:
    engine::Vec2 windowToFrame(int x, int y) const;
    void handleWindowEvent(const SDL_WindowEvent& event);
    void goToBackground();
    void comeToForeground();

    engine::Director& director_;
    engine::Application& application_;
    Hooks hooks_;
    PointerTouches pointers_;
    int windowWidth_ = 800;
    int windowHeight_ = 480;
    bool background_ = false;
    bool replaying_ = false;
};

} // namespace launcher
