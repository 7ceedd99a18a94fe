/*
 * Takes the program from its command line to an exit code. launcherMain parses the arguments, asks
 * the factory for the application and passes both to runLauncher. That works on its own copy of
 * the options, which the replay session gets to see before prepareRun applies them to the engine's
 * process-wide settings. The run then goes to the headless or the window mode, and the replay and
 * the audio engine are closed after it. The close-request handler is separate process-wide state
 * with no part in this order.
 */
#include "launcher/Launcher.h"

#include "launcher/KeyBindings.h"
#include "launcher/ReplaySession.h"
#include "launcher/ResourcePaths.h"
#include "launcher/SoundLibraryMessages.h"

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/LaunchSettings.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <cstdio>
#include <string>

namespace launcher {
namespace {
CloseRequestHandler installedCloseHandler = nullptr;
}

void setCloseRequestHandler(CloseRequestHandler handler)
{
    installedCloseHandler = handler;
}

CloseRequestHandler closeRequestHandler()
{
    return installedCloseHandler;
}

void prepareRun(const LauncherOptions& options)
{
    // A player sees what went wrong; a developer asks for every loading step.
    engine::setConsoleLogLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    setSoundLibraryMessagesQuiet(!options.verbose);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = resourceSearchPaths(executableFolder());
    // An empty list is only logged; the run goes on with no search paths set.
    if (paths.empty()) engine::logAt(engine::LogLevel::Error, "Launcher: no Resources folder found");
    files->setSearchPaths(paths);
    if (!options.saveDir.empty()) files->setWritablePath(options.saveDir);
    // The key bindings are read from the writable folder, so this has to follow setWritablePath or
    // a given save folder would be ignored.
    keyBindings() = KeyBindings::load(files->getWritablePath());
    std::string where;
    for (const std::string& path : files->getSearchPaths()) where += (where.empty() ? "" : ", ") + path;
    engine::log("Launcher: assets from %s; saves in %s", where.c_str(), files->getWritablePath().c_str());

    // Headless runs never touch a sound device, so they repeat on any machine.
    engine::AudioEngine::end();
    engine::AudioEngine::setOutput(options.mute || options.headless ? engine::AudioOutput::Silent
                                                                    : engine::AudioOutput::Automatic);

    engine::LaunchSettings& settings = engine::launchSettings();
    // Starting from defaults keeps a second run in the same process from inheriting the start
    // argument or seed of the first.
    settings = engine::LaunchSettings{};
    settings.headless = options.headless;
    settings.muted = options.mute || options.headless;
    settings.seedGiven = options.seedGiven;
    settings.seed = options.seed;
    // The game reads its own development start from this text.
    if (!options.startArgument.empty()) {
        // A ready start argument wins over a level; otherwise big level 1 and small level 3 become
        // "level=1:3".
        settings.startArgument = options.startArgument;
    } else if (options.levelGiven) {
        settings.startArgument = "level=" + std::to_string(options.bigLevel) + ":" + std::to_string(options.smallLevel);
    }
    if (options.seedGiven) engine::srand48(options.seed);
}

int runLauncher(const LauncherOptions& given, engine::Application* application)
{
    LauncherOptions options = given;
    ReplaySession replay;
    if (!replay.prepare(options)) {
        // The application is owned from the call on, so each early return must delete it; past
        // these checks the pointer goes to the chosen mode.
        delete application;
        return 1;
    }
    prepareRun(options);
    if (!replay.start(options)) {
        delete application;
        return 1;
    }
    const int code = options.headless ? runHeadless(options, application) : runWindow(options, application);
    replay.finish();
    engine::AudioEngine::end();
    return code;
}

int launcherMain(int argc, char** argv, ApplicationFactory factory)
{
    const std::string program = argc > 0 && argv[0] ? argv[0] : "ashgrove-siege";
    LauncherOptions options;
    std::string error;
    // Help and errors return before the application is created, so neither has anything to clean
    // up.
    switch (parseLauncherOptions(argc, argv, options, error)) {
    case ParseOutcome::Help:
        std::fputs(launcherUsage(program).c_str(), stdout);
        return 0;
    case ParseOutcome::Error:
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return 2;
    case ParseOutcome::Run:
        break;
    }
    engine::Application* application = factory ? factory() : nullptr;
    if (!application) {
        std::fprintf(stderr, "%s: the game did not create its application\n", program.c_str());
        return 1;
    }
    return runLauncher(options, application);
}

} // namespace launcher
