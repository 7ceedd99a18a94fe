// HudControls: the desktop's keyboard, mouse and gamepad turned into touches on the battle
// HUD's own controls, which it finds by name in the HUD layout on screen, so the game runs
// the code a phone runs. Active only while that layout is in the running scene and no modal
// layer covers it; otherwise every event goes on to the launcher's ordinary handling.
//
//   W A S D / arrows   hold the move stick that way (diagonals too)
//   mouse              aims; the left button holds the fire stick toward the pointer
//                      (a click on one of the HUD's buttons stays an ordinary click)
//   1 2 3 4            gun buttons        R  reload
//   Q  bomb    E  freeze    F  anger      P / Escape  pause      H / F1  controls help
//   Escape off the battle and under its dialogs: the back key (scene/BackKey.h), which
//                      presses the top screen's back or close button; on the main menu
//                      its exit button (the game asks before it leaves)
//   (the keys are KeyBindings' defaults; keys.txt in the save folder changes them)
//   gamepad            left stick moves, right stick aims and fires; A reload, X bomb,
//                      Y freeze, B anger, LB / RB previous / next gun, Start pause, Back help
#pragma once

#include "engine/Geometry.h"
#include "engine/InputMapper.h"

#include <functional>

namespace engine {
class Node;
class UILayer;
class UIWidget;
} // namespace engine

namespace launcher {

class HudControls : public engine::InputMapper {
public:
    // Where the hero stands on screen (the fire stick points from there to the mouse);
    // false when unknown, and the screen centre is used.
    using AimOrigin = std::function<bool(engine::Vec2& screenPoint)>;

    static constexpr int kMoveTouchId = kFirstMappedTouchId;
    static constexpr int kFireTouchId = kFirstMappedTouchId + 1;
    static constexpr int kTapTouchId = kFirstMappedTouchId + 2;
    // How far from a stick's centre the held finger sits.
    static constexpr float kStickReach = 60.0f;
    static constexpr float kGamepadDeadZone = 0.3f;

    HudControls();
    ~HudControls() override;

    void setAimOrigin(AimOrigin origin) { aimOrigin_ = std::move(origin); }

    bool onKey(int keycode, bool pressed, bool repeat) override;
    bool onMouseMove(const engine::Vec2& designPoint, unsigned int buttons) override;
    bool onMouseButton(const engine::Vec2& designPoint, int button, bool pressed) override;
    bool onGamepadAxis(int axis, float value) override;
    bool onGamepadButton(int button, bool pressed) override;
    void onFrame(float dt) override;

    // The HUD layout is on screen and nothing modal covers it.
    bool isLive() const;
    bool isMoveHeld() const { return moveDown_; }
    bool isFireHeld() const { return fireDown_; }

private:
    engine::UILayer* findHudLayout() const;
    engine::UIWidget* widget(const char* name) const;
    // Taps the named widget at its centre (press and release); false when it is missing.
    bool tap(const char* name);
    bool pointOnHudButton(const engine::Vec2& point) const;
    void updateMoveStick();
    void updateFireStick();
    void releaseSticks();
    engine::Vec2 aimFrom() const;

    AimOrigin aimOrigin_;
    bool keyUp_ = false, keyDown_ = false, keyLeft_ = false, keyRight_ = false;
    engine::Vec2 padMove_, padAim_;
    engine::Vec2 pointer_{400, 240};
    bool mouseFiring_ = false;
    bool moveDown_ = false, fireDown_ = false;
    engine::Vec2 moveCentre_, fireCentre_;
    int padGun_ = 0;
};

} // namespace launcher
