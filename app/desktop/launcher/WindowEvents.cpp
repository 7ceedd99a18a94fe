/*
 * Routes each SDL event to the hooks, the application, the input mapper or pointers_. During a
 * replay handle() drops player input first; then it switches on the event type and leaves window
 * events to handleWindowEvent. Mouse positions go from window coordinates to frame pixels and on
 * to design coordinates for the mapper, and a left click or move the mapper does not claim goes to
 * pointers_. The window size must be set again after a resize, because that mapping divides by it.
 */
#include "launcher/WindowEvents.h"

#include "launcher/KeyBindings.h"
#include "launcher/ReplayRecorder.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/InputMapper.h"
#include "engine/ScrollWheel.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace launcher {

namespace {

// Window, quit and device events fall to the default, so a replay still lets them through.
bool isPlayerInput(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP:
    case SDL_CONTROLLERAXISMOTION: case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP:
        return true;
    default:
        return false;
    }
}

// F11 by default (keys.txt may change it), and Alt+Enter as on most desktops.
bool isFullScreenKey(const SDL_Keysym& key)
{
    if (keyBindings().isBound(key.sym, KeyAction::FullScreen)) return true;
    // KMOD_ALT covers the left and the right Alt key, and this shortcut works whatever the
    // bindings say.
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

} // namespace

// Any hook may be left empty; each is tested before it is called.
WindowEvents::WindowEvents(engine::Director& director, engine::Application& application, Hooks hooks)
    : director_(director), application_(application), hooks_(std::move(hooks)), pointers_(director)
{
}

void WindowEvents::setWindowSize(int width, int height)
{
    // At least 1 on each side, because windowToFrame divides by both.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
}

engine::Vec2 WindowEvents::windowToFrame(int x, int y) const
{
    const engine::Size frame = director_.getFrameSize();
    // With an 800 x 480 window and a 1600 x 960 frame, the point (100, 50) becomes (200, 100).
    return engine::Vec2(x * frame.width / windowWidth_, y * frame.height / windowHeight_);
}

void WindowEvents::goToBackground()
{
    // A second notice while already in the background does nothing, so the application hears of it
    // once. A replay leaves background_ alone, so the restore that follows a minimise then has
    // nothing to undo.
    if (background_ || replaying_) return;
    background_ = true;
    // Touches are cancelled before the application is told, so it does not enter the background
    // with a finger still held down.
    pointers_.cancelAll();
    director_.getTouchDispatcher()->cancelAllTouches();  // the input mapper's too
    if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->background(true);
    application_.applicationDidEnterBackground();
}

void WindowEvents::comeToForeground()
{
    // SHOWN and MAXIMIZED also arrive without a minimise before them; the flag keeps those from
    // reaching the application as a return.
    if (!background_) return;
    background_ = false;
    if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->background(false);
    application_.applicationWillEnterForeground();
}

void WindowEvents::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (hooks_.windowResized) hooks_.windowResized();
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

void WindowEvents::handle(const SDL_Event& event)
{
    engine::InputMapper* mapper = engine::getInputMapper();
    // Only a fresh press of the full-screen key acts here; its repeats and its release are dropped
    // with the rest.
    if (replaying_ && isPlayerInput(event)) {
        const bool fullScreenKey = event.type == SDL_KEYDOWN && isFullScreenKey(event.key.keysym) && !event.key.repeat;
        if (fullScreenKey && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        if (hooks_.quit) hooks_.quit();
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
        // Repeats and the release are swallowed too: holding the key toggles once, and the mapper
        // does not see it.
        if (isFullScreenKey(event.key.keysym)) {
            if (pressed && !event.key.repeat && hooks_.toggleFullscreen) hooks_.toggleFullscreen();
            break;
        }
        // Every other key (Escape backs out of dialogs) belongs to the game's mapper.
        if (mapper) mapper->onKey(event.key.keysym.sym, pressed, event.key.repeat != 0);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as fingers
        const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
        const engine::Vec2 frame = windowToFrame(event.button.x, event.button.y);
        // The mapper is asked first, in design coordinates, and returning true claims the button.
        // Otherwise only the left button becomes a touch, and pointers_ takes frame pixels
        // instead.
        if (mapper && mapper->onMouseButton(director_.convertToDesign(frame), event.button.button, pressed)) break;
        if (event.button.button != SDL_BUTTON_LEFT) break;
        if (pressed) pointers_.mouseDown(frame);
        else pointers_.mouseUp(frame);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        const engine::Vec2 frame = windowToFrame(event.motion.x, event.motion.y);
        // Here the mapper gets the mask of buttons held during the move, not a single button.
        if (mapper && mapper->onMouseMove(director_.convertToDesign(frame), event.motion.state)) break;
        pointers_.mouseMove(frame);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // No touch does this: scrolling lists take the turn under the pointer.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const engine::Vec2 frame = windowToFrame(event.wheel.mouseX, event.wheel.mouseY);
        const engine::Vec2 at = director_.convertToDesign(frame);
        // A flipped wheel reports the opposite sign, so a y of 2 becomes -2 notches.
        const float notches = flip * static_cast<float>(event.wheel.y);
        // Recorded in design coordinates, the same values that are dispatched next.
        if (ReplayRecorder* recorder = ReplayRecorder::active()) recorder->wheel(at, notches);
        engine::ScrollWheel::dispatch(at, notches);
        break;
    }
    case SDL_FINGERDOWN:
        // SDL gives finger positions as fractions of the window, 0 to 1, so they skip
        // windowToFrame, which expects window coordinates.
        pointers_.fingerDown(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_FINGERMOTION:
        pointers_.fingerMove(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_FINGERUP:
        pointers_.fingerUp(event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // The axis runs from -32768 to 32767, so the lowest value divides to slightly below -1 and
        // is clamped; the highest gives exactly 1.
        if (mapper) mapper->onGamepadAxis(event.caxis.axis, std::max(-1.0f, event.caxis.value / 32767.0f));
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (mapper) mapper->onGamepadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default:
        break;
    }
}

} // namespace launcher
