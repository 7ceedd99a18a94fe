/*
 * Turns key, mouse and gamepad events into synthetic touches on the battle HUD. Event handlers
 * record what is held, and the two stick updates compare that with whether a touch is down to send
 * Began, Moved or Ended. Buttons are pressed and released at once under a touch id of their own,
 * so a tap does not disturb a held stick. The HUD is searched for in the running scene each time,
 * and when it is missing or covered the held touches are ended. The frame callback repeats the
 * stick updates while something is held.
 */
#include "launcher/HudControls.h"

#include "launcher/KeyBindings.h"

#include "scene/BackKey.h"
#include "scene/HudLayer.h"
#include "scene/HudWidgetNames.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"

#include <SDL.h>

#include <cmath>

namespace launcher {
namespace {

// The battle HUD's widget names live with the HUD (Classes/scene/HudWidgetNames.h).
using namespace hudwidgets;
// The code-placed buttons have no size in the layout: the gun buttons are 64 x 64, the
// reload button's touch area about 72 x 57, the skill buttons 78 x 78.
struct Zone {
    const char* name;
    float halfWidth, halfHeight;
};
constexpr Zone kButtonZones[] = {{kGuns[0], 32, 32},     {kGuns[1], 32, 32},     {kGuns[2], 32, 32},
                                 {kGuns[3], 32, 32},     {kReload, 36, 29},      {kBomb, 39, 39},
                                 {kFreeze, 39, 39},     {kAnger, 42, 42},       {kPause, 30, 30},
                                 {kHelp, 25, 25}};
// The scene itself is level 0, so nodes up to four levels below it are visited.
constexpr int kSearchDepth = 4;

engine::TouchDispatcher* dispatcher()
{
    return engine::Director::getInstance()->getTouchDispatcher();
}

engine::Scene* runningScene()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a transition callers get null, which makes the HUD count as not live and ends held
    // sticks.
    if (dynamic_cast<engine::TransitionScene*>(scene)) return nullptr;  // no new touches now
    return scene;
}

engine::Vec2 worldCentre(engine::UIWidget* w)
{
    // Maps the widget's anchor point to world space, which is its centre when the anchor is in its
    // middle.
    return w->convertToWorldSpace(w->getAnchorPointInPoints());
}

template <typename Visit>
bool anyNode(engine::Node* node, int depth, const Visit& visit)
{
    // Depth-first search, parent before children, that stops at the first node for which `visit`
    // returns true. A null node, such as the scene during a transition, counts as no match.
    if (!node) return false;
    if (visit(node)) return true;
    if (depth == 0) return false;
    for (engine::Node* child : node->getChildren())
        if (anyNode(child, depth - 1, visit)) return true;
    return false;
}

// A modal layer (a blocking layer, or another layout such as a dialog) covers `screen`.
bool isCovered(engine::UILayer* screen)
{
    engine::TouchDispatcher* touches = dispatcher();
    return anyNode(runningScene(), kSearchDepth, [screen, touches](engine::Node* node) {
        auto* layer = dynamic_cast<engine::Layer*>(node);
        // Layers that are not registered for touches cannot block the HUD, and the HUD layout must
        // not count as covering itself.
        if (!layer || layer == screen || !touches->isRegistered(layer)) return false;
        return layer->getTouchPriority() < 0 || dynamic_cast<engine::UILayer*>(layer) != nullptr;
    });
}

engine::Vec2 unit(const engine::Vec2& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Near-zero vectors become (0, 0) rather than being divided by almost nothing; (3, 4) becomes
    // (0.6, 0.8).
    return length > 1e-6f ? engine::Vec2(v.x / length, v.y / length) : engine::Vec2();
}

} // namespace

HudControls::HudControls()
{
    HudLayer::setDesktopHints(true);  // the tutorial's hints name the keys too
}

HudControls::~HudControls()
{
    // Another mapper may have been installed since; only this object's own registration is
    // removed.
    if (engine::getInputMapper() == this) engine::setInputMapper(nullptr);
}

engine::UILayer* HudControls::findHudLayout() const
{
    engine::UILayer* found = nullptr;
    anyNode(runningScene(), kSearchDepth, [&found](engine::Node* node) {
        auto* layout = dynamic_cast<engine::UILayer*>(node);
        // The layout that contains the move stick is taken as the HUD. No pointer is kept between
        // calls, so a scene change cannot leave a stale one.
        if (layout && layout->getWidgetByName(kMoveStick)) found = layout;
        return found != nullptr;
    });
    return found;
}

engine::UIWidget* HudControls::widget(const char* name) const
{
    engine::UILayer* layout = findHudLayout();
    return layout ? layout->getWidgetByName(name) : nullptr;
}

bool HudControls::isLive() const
{
    engine::UILayer* hud = findHudLayout();
    return hud && !isCovered(hud);
}

bool HudControls::tap(const char* name)
{
    engine::UIWidget* w = widget(name);
    if (!w) return false;
    // The position is taken once, before the press, so the widget is not used again after its
    // press has run game code.
    const engine::Vec2 at = worldCentre(w);
    dispatcher()->dispatchTouch(kTapTouchId, engine::TouchPhase::Began, at);
    dispatcher()->dispatchTouch(kTapTouchId, engine::TouchPhase::Ended, at);
    return true;
}

bool HudControls::pointOnHudButton(const engine::Vec2& point) const
{
    engine::UILayer* layout = findHudLayout();
    if (!layout) return false;
    for (const Zone& zone : kButtonZones) {
        engine::UIWidget* w = layout->getWidgetByName(zone.name);
        if (!w) continue;
        const engine::Vec2 c = worldCentre(w);
        // The edges belong to the zone: a reload button centred at (100, 50) covers x 64 to 136
        // and y 21 to 79.
        if (std::fabs(point.x - c.x) <= zone.halfWidth && std::fabs(point.y - c.y) <= zone.halfHeight) return true;
    }
    return false;
}

engine::Vec2 HudControls::aimFrom() const
{
    engine::Vec2 origin(400, 240);
    engine::Vec2 hero;
    // The callback fills a separate variable, so whatever it writes before returning false cannot
    // change the fallback point.
    if (aimOrigin_ && aimOrigin_(hero)) origin = hero;
    return origin;
}

void HudControls::releaseSticks()
{
    // Ends only touches that were begun. Held keys and pad values are kept, so moving resumes by
    // itself once the HUD is live again, while mouse fire needs a new click.
    if (moveDown_) dispatcher()->dispatchTouch(kMoveTouchId, engine::TouchPhase::Ended, moveCentre_);
    if (fireDown_) dispatcher()->dispatchTouch(kFireTouchId, engine::TouchPhase::Ended, fireCentre_);
    moveDown_ = fireDown_ = false;
    mouseFiring_ = false;
}

void HudControls::updateMoveStick()
{
    // Opposite keys cancel out: left and right together give 0. Up and right give (1, 1), which
    // `unit` shortens to about (0.71, 0.71), so diagonals reach no further than straight moves.
    engine::Vec2 dir(static_cast<float>(keyRight_) - static_cast<float>(keyLeft_),
                     static_cast<float>(keyUp_) - static_cast<float>(keyDown_));
    // The pad counts only when the keys give no direction.
    if (dir.x == 0 && dir.y == 0) dir = padMove_;
    dir = unit(dir);
    const bool want = dir.x != 0 || dir.y != 0;
    if (!want) {
        if (moveDown_) dispatcher()->dispatchTouch(kMoveTouchId, engine::TouchPhase::Ended, moveCentre_);
        moveDown_ = false;
        return;
    }
    if (!moveDown_) {
        engine::UIWidget* stick = widget(kMoveStick);
        if (!stick) return;
        // The centre is stored for the whole touch, so later Moved and Ended events refer to the
        // same point. The finger lands at half reach, 30 units out, and the Moved below takes it
        // to 60.
        moveCentre_ = worldCentre(stick);
        dispatcher()->dispatchTouch(kMoveTouchId, engine::TouchPhase::Began, moveCentre_ + dir * (kStickReach * 0.5f));
        moveDown_ = true;
    }
    dispatcher()->dispatchTouch(kMoveTouchId, engine::TouchPhase::Moved, moveCentre_ + dir * kStickReach);
}

void HudControls::updateFireStick()
{
    engine::Vec2 dir;
    // The mouse takes precedence over the right stick while its button is held.
    if (mouseFiring_) dir = unit(pointer_ - aimFrom());
    else dir = unit(padAim_);
    // Mouse fire holds the stick even with no direction, as when the pointer is exactly on the aim
    // origin; the touch then sits at the stick's centre.
    const bool want = mouseFiring_ || dir.x != 0 || dir.y != 0;
    if (!want) {
        if (fireDown_) dispatcher()->dispatchTouch(kFireTouchId, engine::TouchPhase::Ended, fireCentre_);
        fireDown_ = false;
        return;
    }
    if (!fireDown_) {
        engine::UIWidget* stick = widget(kFireStick);
        // No touch has begun yet, so a missing stick leaves nothing to release and the next update
        // simply tries again.
        if (!stick) return;
        fireCentre_ = worldCentre(stick);
        dispatcher()->dispatchTouch(kFireTouchId, engine::TouchPhase::Began, fireCentre_ + dir * kStickReach);
        fireDown_ = true;
    }
    dispatcher()->dispatchTouch(kFireTouchId, engine::TouchPhase::Moved, fireCentre_ + dir * kStickReach);
}

bool HudControls::onKey(int keycode, bool pressed, bool repeat)
{
    const KeyBindings& keys = keyBindings();
    bool* held = nullptr;
    // Directions are tested first, so a key bound to a direction and a button only moves.
    if (keys.isBound(keycode, KeyAction::Up)) held = &keyUp_;
    else if (keys.isBound(keycode, KeyAction::Down)) held = &keyDown_;
    else if (keys.isBound(keycode, KeyAction::Left)) held = &keyLeft_;
    else if (keys.isBound(keycode, KeyAction::Right)) held = &keyRight_;
    if (held) {
        *held = pressed;  // remembered even while a dialog is up, so a release is never lost
        if (!isLive()) {
            releaseSticks();
            return false;
        }
        // Auto-repeat changes nothing about the held direction, but the event is still consumed.
        if (!repeat) updateMoveStick();
        return true;
    }
    if (!pressed || repeat) return false;
    // Off the battle, or under one of its dialogs, the back key does what the screen's own
    // back or close button does (on the main menu: asks to leave).
    if (!isLive()) return keys.isBound(keycode, KeyAction::Back) && backkey::press();
    for (int gun = 0; gun < 4; ++gun) {
        // Relies on Gun1 to Gun4 being consecutive in KeyAction: gun 2 gives Gun3. Storing the
        // choice lets the shoulder buttons step on from it.
        if (keys.isBound(keycode, static_cast<KeyAction>(static_cast<int>(KeyAction::Gun1) + gun))) {
            padGun_ = gun;
            return tap(kGuns[gun]);
        }
    }
    // Order matters for keys with two actions: Escape is bound to Pause and Back by default, and
    // finds Pause here before the back key is considered.
    const struct {
        KeyAction action;
        const char* widget;
    } taps[] = {{KeyAction::Reload, kReload}, {KeyAction::Bomb, kBomb},   {KeyAction::Freeze, kFreeze},
                {KeyAction::Anger, kAnger},   {KeyAction::Pause, kPause}, {KeyAction::Help, kHelp}};
    for (const auto& t : taps)
        if (keys.isBound(keycode, t.action)) return tap(t.widget);
    // A back key that is not also the pause key backs out of the running battle: the pause.
    return keys.isBound(keycode, KeyAction::Back) && backkey::press();
}

bool HudControls::onMouseMove(const engine::Vec2& designPoint, unsigned int)
{
    // Recorded even when not firing, so the next aim starts from the latest position.
    pointer_ = designPoint;
    if (!mouseFiring_) return false;
    if (!isLive()) {
        releaseSticks();
        return false;
    }
    updateFireStick();
    return true;
}

bool HudControls::onMouseButton(const engine::Vec2& designPoint, int button, bool pressed)
{
    pointer_ = designPoint;
    if (button != SDL_BUTTON_LEFT) return false;
    if (!pressed) {
        // Only the release of a press that was taken for firing is consumed; the release of an
        // ordinary click is passed on.
        if (!mouseFiring_) return false;
        mouseFiring_ = false;
        // If the right stick is still pushed, the fire touch carries on in its direction;
        // otherwise this ends it.
        updateFireStick();
        return true;
    }
    // Clicks on the HUD's buttons, and every click while a dialog is up, stay clicks.
    if (!isLive() || pointOnHudButton(designPoint)) return false;
    mouseFiring_ = true;
    updateFireStick();
    return true;
}

bool HudControls::onGamepadAxis(int axis, float value)
{
    // The dead zone applies to each axis alone and does not rescale: 0.29 becomes 0, while 0.3
    // stays 0.3.
    const float v = std::fabs(value) < kGamepadDeadZone ? 0.0f : value;
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: padMove_.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: padMove_.y = -v; break;  // the pad's y points down
    case SDL_CONTROLLER_AXIS_RIGHTX: padAim_.x = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: padAim_.y = -v; break;
    default: return false;
    }
    // The value is stored before this check, so a stick let go under a dialog is not remembered as
    // pushed.
    if (!isLive()) {
        releaseSticks();
        return false;
    }
    return true;  // onFrame applies the sticks
}

bool HudControls::onGamepadButton(int button, bool pressed)
{
    if (!pressed || !isLive()) return false;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return tap(kReload);
    case SDL_CONTROLLER_BUTTON_X: return tap(kBomb);
    case SDL_CONTROLLER_BUTTON_Y: return tap(kFreeze);
    case SDL_CONTROLLER_BUTTON_B: return tap(kAnger);
    case SDL_CONTROLLER_BUTTON_START: return tap(kPause);
    case SDL_CONTROLLER_BUTTON_BACK: return tap(kHelp);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        // Adding 3 modulo 4 steps back one without going negative: 0 becomes 3, and 2 becomes 1.
        padGun_ = (padGun_ + 3) % 4;
        return tap(kGuns[padGun_]);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        padGun_ = (padGun_ + 1) % 4;
        return tap(kGuns[padGun_]);
    default: return false;
    }
}

void HudControls::onFrame(float)
{
    // The touch flags count as input too: a pad stick back at rest leaves only its flag set, and
    // the update below must still run to send Ended.
    const bool anyInput = keyUp_ || keyDown_ || keyLeft_ || keyRight_ || padMove_.x != 0 || padMove_.y != 0 ||
                          padAim_.x != 0 || padAim_.y != 0 || mouseFiring_ || moveDown_ || fireDown_;
    if (!anyInput) return;  // nothing held: no scene walk either
    if (!isLive()) {
        releaseSticks();
        return;
    }
    updateMoveStick();
    updateFireStick();
}

} // namespace launcher
