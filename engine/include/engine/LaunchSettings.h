// LaunchSettings: what the platform's launcher was asked for at start, for the game to read
// in applicationDidFinishLaunching (the desktop launcher fills it from its command line;
// on a phone it keeps its defaults). The start argument is free text that only the game
// understands (a development start, say); the engine passes it on untouched.
#pragma once

#include <string>

namespace engine {

struct LaunchSettings {
    bool headless = false;     // no window: fixed frame time, scripted touches
    bool muted = false;        // the silent audio backend was chosen
    bool seedGiven = false;    // a seed was given: the game should not reseed from the clock
    long seed = 0;
    std::string startArgument; // empty: a normal start
};

// The one instance of the process (header-only so any library may read it).
inline LaunchSettings& launchSettings()
{
    static LaunchSettings settings;
    return settings;
}

} // namespace engine
