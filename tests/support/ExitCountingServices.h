// ExitCountingServices: the platform's services for game tests that count how often the game
// asked the player to confirm leaving, and do nothing else.
#pragma once

#include <string>

#include "platform/PlatformServices.h"

namespace testsupport {

class ExitCountingServices : public PlatformServices {
public:
    int exitAsked = 0;
    void toast(const std::string&, int) override {}
    void confirmExit() override { ++exitAsked; }
    void showMoreGames() override {}
    void requestMusic() override {}
    void vibrate(int) override {}
};

} // namespace testsupport
