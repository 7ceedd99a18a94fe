/*
 * Keeps a list of key codes for each action and converts it to and from text. Loading reads a keys
 * file and parses it over a full set of defaults, so a missing file or a rejected line leaves
 * usable bindings. Lookups go either from a key to its first action or ask whether a key belongs
 * to one given action. One shared set is handed out by reference to the code that handles keys.
 */
#include "launcher/KeyBindings.h"

#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace launcher {
namespace {

constexpr int kActions = static_cast<int>(KeyAction::Count);

// Indexed by the KeyAction value, so the order must match the enum exactly; parsing and writing
// both use these names.
const char* const kActionNames[kActions] = {"up",    "down", "left",   "right", "gun1",  "gun2",
                                            "gun3",  "gun4", "reload", "bomb",  "freeze", "anger",
                                            "pause", "help", "back",   "fullscreen"};

std::string trimmed(const std::string& text)
{
    // Carriage returns are stripped too, so files with Windows line ends parse alike. Text of
    // blanks alone gives an empty string.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string lowered(std::string text)
{
    // The cast to unsigned char is needed because `tolower` is undefined for negative values,
    // which non-ASCII bytes can have.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool actionNamed(const std::string& name, KeyAction& action)
{
    for (int i = 0; i < kActions; ++i) {
        // The table is all lower case, so only the given name is lowered. `action` stays untouched
        // when nothing matches.
        if (lowered(name) == kActionNames[i]) {
            action = static_cast<KeyAction>(i);
            return true;
        }
    }
    return false;
}

} // namespace

const char* KeyBindings::actionName(KeyAction action)
{
    const int i = static_cast<int>(action);
    return i >= 0 && i < kActions ? kActionNames[i] : "?";
}

KeyBindings KeyBindings::defaults()
{
    KeyBindings b;
    auto bind = [&b](KeyAction action, std::vector<int> keys) { b.keys_[static_cast<int>(action)] = std::move(keys); };
    bind(KeyAction::Up, {SDLK_w, SDLK_UP});
    bind(KeyAction::Down, {SDLK_s, SDLK_DOWN});
    bind(KeyAction::Left, {SDLK_a, SDLK_LEFT});
    bind(KeyAction::Right, {SDLK_d, SDLK_RIGHT});
    bind(KeyAction::Gun1, {SDLK_1});
    bind(KeyAction::Gun2, {SDLK_2});
    bind(KeyAction::Gun3, {SDLK_3});
    bind(KeyAction::Gun4, {SDLK_4});
    bind(KeyAction::Reload, {SDLK_r});
    bind(KeyAction::Bomb, {SDLK_q});
    bind(KeyAction::Freeze, {SDLK_e});
    bind(KeyAction::Anger, {SDLK_f});
    bind(KeyAction::Pause, {SDLK_p, SDLK_ESCAPE});
    bind(KeyAction::Help, {SDLK_h, SDLK_F1});
    bind(KeyAction::Back, {SDLK_ESCAPE});
    bind(KeyAction::FullScreen, {SDLK_F11});
    return b;
}

KeyBindings KeyBindings::parse(const std::string& text, const std::string& source)
{
    KeyBindings bindings = defaults();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cuts the comment off first; without a '#', `find` returns npos and the whole line is
        // kept.
        const std::string content = trimmed(line.substr(0, line.find('#')));
        if (content.empty()) continue;
        auto skip = [&](const std::string& why) {
            engine::logAt(engine::LogLevel::Warning, "%s:%d: %s; line ignored: %.60s", source.c_str(), number,
                          why.c_str(), content.c_str());
        };
        const size_t equals = content.find('=');
        KeyAction action;
        if (equals == std::string::npos) {
            skip("want \"action = key[, key...]\"");
            continue;
        }
        const std::string name = trimmed(content.substr(0, equals));
        if (!actionNamed(name, action)) {
            skip("unknown action \"" + name.substr(0, 20) + "\"");
            continue;
        }
        // Keys are gathered here first, so an unknown one drops the whole line and leaves the
        // action's earlier keys in place.
        std::vector<int> keys;
        std::istringstream list(content.substr(equals + 1));
        std::string keyName;
        bool bad = false;
        while (std::getline(list, keyName, ',')) {
            keyName = trimmed(keyName);
            // An empty entry, as in "W,,S", counts as an unknown key. A single trailing comma
            // yields no further entry and is accepted.
            const SDL_Keycode key = keyName.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(keyName.c_str());
            if (key == SDLK_UNKNOWN) {
                skip("unknown key \"" + keyName.substr(0, 20) + "\"");
                bad = true;
                break;
            }
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
        }
        if (bad) continue;
        // Reached by "up =", where there is nothing after the equals sign to split.
        if (keys.empty()) {
            skip("no key given");
            continue;
        }
        // Replaces the list rather than adding to it, so the last valid line for an action wins.
        bindings.keys_[static_cast<int>(action)] = std::move(keys);
    }
    return bindings;
}

KeyBindings KeyBindings::load(const std::string& folder)
{
    const std::string path = folder + kFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) return defaults();
    // A keys file is a few lines; far more is not one.
    std::string text;
    // Reads at most 64 KiB, then shrinks the text to the bytes that really arrived; a shorter file
    // is the normal case.
    text.resize(64 * 1024);
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    engine::log("Launcher: keys from %s", path.c_str());
    return parse(text, path);
}

bool KeyBindings::actionOf(int keycode, KeyAction& action) const
{
    // Searches in enum order, so with the defaults Escape gives Pause, not Back.
    for (int i = 0; i < kActions; ++i) {
        if (std::find(keys_[i].begin(), keys_[i].end(), keycode) != keys_[i].end()) {
            action = static_cast<KeyAction>(i);
            return true;
        }
    }
    return false;
}

bool KeyBindings::isBound(int keycode, KeyAction action) const
{
    // Looks at one action only, so unlike `actionOf` it reports Escape as bound to both Pause and
    // Back.
    const std::vector<int>& keys = keysOf(action);
    return std::find(keys.begin(), keys.end(), keycode) != keys.end();
}

std::string KeyBindings::format() const
{
    std::string text;
    for (int i = 0; i < kActions; ++i) {
        text += kActionNames[i];
        text += " =";
        for (size_t k = 0; k < keys_[i].size(); ++k) {
            // The first key follows a space and later ones a comma, as in "up = W, Up", which
            // `parse` can read back.
            text += k ? ", " : " ";
            text += SDL_GetKeyName(keys_[i][k]);
        }
        text += "\n";
    }
    return text;
}

KeyBindings& keyBindings()
{
    // Built on the first call and shared from then on; a caller can assign a loaded set through
    // the reference.
    static KeyBindings bindings = KeyBindings::defaults();
    return bindings;
}

} // namespace launcher
