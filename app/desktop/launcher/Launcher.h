// Launcher: runs the game's application object on the desktop: in an 800 x 480 resizable
// window (SDL2, exact-fit stretching, F11 full screen, mouse and fingers as touches), or
// headless (no window, no sound, fixed 1/60 s frames, scripted touches, off-screen
// screenshots). main.cpp is only launcherMain(argc, argv, createGameApplication).
#pragma once

#include "launcher/LauncherOptions.h"

namespace engine {
class Application;
}

namespace launcher {

using ApplicationFactory = engine::Application* (*)();

// Prepares the process for a run: the console log level (warnings and errors, everything
// with --verbose), asset search paths, the writable folder, the audio output and
// engine::launchSettings(). Done by runLauncher; exposed for tests.
void prepareRun(const LauncherOptions& options);

// Runs `application` (owned from here on; destroyed when the run ends) and returns the
// exit code: 0 after a normal end (the frame count reached, Director::end(), the window
// closed), 1 when the window or the launch failed (also: a window run with no display).
int runLauncher(const LauncherOptions& options, engine::Application* application);

// The whole program: parses the command line (--help prints the options and exits 0; a
// bad option prints one line and exits 2), creates the application and runs it.
int launcherMain(int argc, char** argv, ApplicationFactory factory);

// What closing the window asks for: the game's own way out (main.cpp installs the game's
// exit confirmation, which saves and ends the run when the player agrees). Without one,
// closing the window ends the run at once (the application saves as it is destroyed).
using CloseRequestHandler = void (*)();
void setCloseRequestHandler(CloseRequestHandler handler);
CloseRequestHandler closeRequestHandler();

// Internals of runLauncher, one per mode.
int runHeadless(const LauncherOptions& options, engine::Application* application);
int runWindow(const LauncherOptions& options, engine::Application* application);

} // namespace launcher
