// InputMapper: the place where a desktop game turns keyboard, mouse and gamepad input into
// touches on its own on-screen controls (WASD holds the move stick, the mouse aims the fire
// stick, keys tap the HUD's buttons, Escape backs out of a dialog), so the game code stays
// the one a phone runs. The game installs one with setInputMapper(); the desktop launcher
// offers it every input event first, and calls onFrame() once before every frame, where
// held keys become touch moves. Without a mapper the launcher turns mouse clicks into
// touches itself and leaves every key but F11 (full screen) unused.
// Key and button numbers are SDL's (SDL_Keycode, SDL_GameControllerButton/Axis).
// A mapper makes its touches with Director::getInstance()->getTouchDispatcher()->
// dispatchTouch(id, phase, designPoint), using ids from kFirstMappedTouchId up: ids below
// are the launcher's (0 the mouse, 1..10 touch-screen fingers).
#pragma once

#include "engine/Geometry.h"

namespace engine {

class InputMapper {
public:
    static constexpr int kFirstMappedTouchId = 100;

    virtual ~InputMapper() = default;

    // Return true when the event was used; the launcher then does nothing more with it.
    virtual bool onKey(int keycode, bool pressed, bool repeat) { (void)keycode; (void)pressed; (void)repeat; return false; }
    // The mouse in design points (y up); buttons as SDL's button mask.
    virtual bool onMouseMove(const Vec2& designPoint, unsigned int buttons) { (void)designPoint; (void)buttons; return false; }
    // SDL button number (1 left, 2 middle, 3 right).
    virtual bool onMouseButton(const Vec2& designPoint, int button, bool pressed)
    {
        (void)designPoint; (void)button; (void)pressed;
        return false;
    }
    // Axis value in -1..1.
    virtual bool onGamepadAxis(int axis, float value) { (void)axis; (void)value; return false; }
    virtual bool onGamepadButton(int button, bool pressed) { (void)button; (void)pressed; return false; }
    // Once per frame, before the frame runs, with the frame's time step.
    virtual void onFrame(float dt) { (void)dt; }
};

// The installed mapper (not owned; null when none). The game removes it before it dies.
inline InputMapper*& installedInputMapper()
{
    static InputMapper* mapper = nullptr;
    return mapper;
}
inline void setInputMapper(InputMapper* mapper) { installedInputMapper() = mapper; }
inline InputMapper* getInputMapper() { return installedInputMapper(); }

} // namespace engine
