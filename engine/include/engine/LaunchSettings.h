// LaunchSettings: what the platform's launcher was asked for at start, for the game to read
// in applicationDidFinishLaunching (the desktop launcher fills it from its command line;
// on a phone it keeps its defaults). A development start names a level to open directly.
#pragma once

namespace engine {

struct LaunchSettings {
    bool headless = false;     // no window: fixed frame time, scripted touches
    bool muted = false;        // the silent audio backend was chosen
    bool seedGiven = false;    // a seed was given: the game should not reseed from the clock
    long seed = 0;
    bool levelGiven = false;   // --level BIG:SMALL: start the battle of that level at once
    int bigLevel = 0;          // counted from 1
    int smallLevel = 0;        // counted from 1
};

// The one instance of the process (header-only so any library may read it).
inline LaunchSettings& launchSettings()
{
    static LaunchSettings settings;
    return settings;
}

} // namespace engine
