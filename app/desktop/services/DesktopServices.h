// DesktopServices: what the phone's Java side does for the game, on the desktop: toasts
// drawn over the game, the exit confirmation as a real dialog, the sound preference from the
// command line, vibration written to the log.
#pragma once

#include "platform/PlatformServices.h"

class DesktopServices : public PlatformServices {
public:
    void toast(const std::string& text, int duration) override;
    void confirmExit() override;
    void showMoreGames() override;
    void requestMusic() override;
    void vibrate(int milliseconds) override;

    // Seconds a toast stays: 0 is short, 1 is long (as on phones), larger values are seconds.
    static float toastSeconds(int duration);

private:
    // True when the player chose to leave (always without a window to ask in).
    static bool askToLeave();
};
