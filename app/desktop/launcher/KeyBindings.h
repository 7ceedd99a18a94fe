// KeyBindings: which keyboard keys do what on the desktop. The defaults are the keys the
// README lists; "keys.txt" in the save folder changes them, one action a line:
//
//   # walk with the numeric keypad, fire the bomb with the space bar
//   up = Keypad 8, Up
//   bomb = Space
//
// Key names are SDL's (as SDL_GetKeyName writes them: "W", "Up", "Escape", "F11", "Space",
// "Left Shift", "Keypad 8"), any case. An action named in the file takes exactly the keys
// given there; the others keep their defaults. A line that is not "action = key[, key...]"
// with a known action and known keys is logged with its line number and ignored.
#pragma once

#include <string>
#include <vector>

namespace launcher {

enum class KeyAction {
    Up, Down, Left, Right,          // hold the move stick
    Gun1, Gun2, Gun3, Gun4, Reload, // tap the HUD's buttons
    Bomb, Freeze, Anger, Pause, Help,
    Back,                           // leave the main menu (through the exit confirmation)
    FullScreen,                     // the window's full screen on and off
    Count
};

class KeyBindings {
public:
    static constexpr const char* kFileName = "keys.txt";

    static KeyBindings defaults();
    // The defaults changed by the text of a keys file (`source` names it in log lines).
    static KeyBindings parse(const std::string& text, const std::string& source);
    // The defaults changed by `folder`/keys.txt when there is one.
    static KeyBindings load(const std::string& folder);

    // The action of a key; false when the key does nothing. A key bound to two actions does
    // the first of them (in the order above).
    bool actionOf(int keycode, KeyAction& action) const;
    bool isBound(int keycode, KeyAction action) const;
    const std::vector<int>& keysOf(KeyAction action) const { return keys_[static_cast<int>(action)]; }
    // The whole set in the file's form, defaults included (README and tests).
    std::string format() const;

    static const char* actionName(KeyAction action);

private:
    std::vector<int> keys_[static_cast<int>(KeyAction::Count)];
};

// The bindings the desktop controls use (the defaults until the launcher loads the file).
KeyBindings& keyBindings();

} // namespace launcher
