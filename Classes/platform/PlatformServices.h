// PlatformServices: what the Java side of a phone does for the game (toasts, the exit
// confirmation, the more-games page, the sound preference, vibration), for platforms that
// have no Java side. The desktop launcher installs its own; without one the calls are logged.
#pragma once

#include <string>

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual void toast(const std::string& text, int duration) = 0;
    // Asks the player whether to leave; the answer goes to the exit entry point.
    virtual void confirmExit() = 0;
    virtual void showMoreGames() = 0;
    // Answers through the music entry point.
    virtual void requestMusic() = 0;
    virtual void vibrate(int milliseconds) = 0;

    // The installed services (not owned), or null.
    static PlatformServices* installed();
    static void install(PlatformServices* services);
};
