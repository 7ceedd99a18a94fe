// BackKey: the phone's back button and the desktop's Escape on every screen and dialog. Each
// screen or dialog names its own back or close button (BackKeyScreen); backkey::press() finds
// the one drawn on top in the running scene and taps that button as a finger would, so the
// button's own handler and sound run, and whatever swallows touches above it (a tutorial's
// hint, a modal layer that names no back button) keeps the key out as it keeps a finger out.
#pragma once

namespace engine {
class Node;
} // namespace engine

class BackKeyScreen {
public:
    virtual ~BackKeyScreen() = default;
    // The button the back key taps now: the screen's back or close button, or null when
    // the screen has none at this moment (the key then does nothing).
    virtual engine::Node* backKeyButton() const = 0;
};

namespace backkey {

// The touch id of the key's taps (beside the desktop mapper's own ids).
constexpr int kTouchId = 109;

// Taps the back button of the screen or dialog on top of the running scene. Nothing during
// a scene change or a transition, nor a second time in the same frame, so a held key never
// walks back two screens at once. True when a tap was made.
bool press();

} // namespace backkey
