// AppDelegate: the game's application object: sets up the director and starts the start-up
// screen; saves what it has read and shuts the game data down when it is destroyed.
#pragma once

#include "engine/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Saves both records, but only once this run has read them: before that the progress in
    // memory is the defaults, and writing it would wipe the player's saves.
    static void saveProgress();

    // Called by a platform's frame loop on its own thread once the loop has stopped (an exit
    // confirmed on another thread only asks it to stop), where the application object lives
    // on: writes the progress there, after the last frame.
    static void frameLoopEnded();
};

// The factory the platform layers call (the desktop launcher, the renderer entry point).
engine::Application* createGameApplication();
