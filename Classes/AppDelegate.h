// AppDelegate: the game's application object: sets up the director and starts the start-up
// screen; saves and shuts the game data down when it is destroyed.
#pragma once

#include "engine/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The factory the platform layers call (the desktop launcher, the renderer entry point).
engine::Application* createGameApplication();
