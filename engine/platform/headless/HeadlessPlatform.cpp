/*
 * Runs an application for a set number of frames on a hand-driven clock, with touches that come
 * from a text script instead of a device. The script text becomes a list of events, the
 * constructor puts them in frame order, and run() sends out those that are due before each main
 * loop step and then moves the clock on by one frame time. The director, the clock and the
 * file-pixel setting are shared by the whole process, so run() purges the director before and
 * after the application's life and puts the other two back at the end.
 */
#include "engine/HeadlessPlatform.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Texture2D.h"

namespace engine {

// The match is exact and case-sensitive. An unknown word returns false and leaves phase as it was.
bool TouchScript::parsePhase(const std::string& word, TouchPhase& phase)
{
    if (word == "began") phase = TouchPhase::Began;
    else if (word == "moved") phase = TouchPhase::Moved;
    else if (word == "ended") phase = TouchPhase::Ended;
    else if (word == "cancelled") phase = TouchPhase::Cancelled;
    else return false;
    return true;
}

std::vector<ScriptedTouch> TouchScript::parse(const std::string& text, const std::string& sourceName)
{
    std::vector<ScriptedTouch> events;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(content);
        ScriptedTouch event;
        std::string phase;
        std::string extra;
        // "12 0 began 100 50" gives frame 12, id 0, phase began and the point (100, 50).
        bool ok = static_cast<bool>(fields >> event.frame >> event.id >> phase >> event.point.x >> event.point.y);
        // A sixth field rejects the line; trailing blanks do not, since no further word can be
        // read from them.
        if (ok && (fields >> extra)) ok = false;
        if (ok) ok = parsePhase(phase, event.phase) && event.frame >= 0;
        if (!ok) {
            logAt(LogLevel::Warning, "%s:%d: bad touch line skipped (want \"frame id began|moved|ended|cancelled x y\"): %s",
                  sourceName.c_str(), lineNumber, line.c_str());
            continue;
        }
        events.push_back(event);
    }
    return events;
}

std::vector<ScriptedTouch> TouchScript::load(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        logAt(LogLevel::Error, "touch script not found: %s", path.c_str());
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse(text.str(), path);
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options) : options_(std::move(options))
{
    // run() walks the list with a single index, so it must be in frame order. The stable sort
    // keeps touches of the same frame in script order, so a "began" stays ahead of its "ended".
    std::stable_sort(options_.touches.begin(), options_.touches.end(),
                     [](const ScriptedTouch& a, const ScriptedTouch& b) { return a.frame < b.frame; });
    // Written as a negated test so that NaN also falls back to 1/60 s.
    if (!(options_.frameTime > 0.0)) options_.frameTime = 1.0 / 60.0;
}

int HeadlessPlatform::run(Application* application)
{
    if (!application) {
        assertLog("HeadlessPlatform::run: no application");
        return 0;
    }
    Director::purge();
    Director* director = Director::getInstance();
    Renderer* previousRenderer = director->getRenderer();
    if (options_.renderer) director->setRenderer(options_.renderer);
    // Nothing uploads or samples the decoded pictures without a renderer: keep only their sizes.
    const bool droppedPixels = Texture2D::dropsFilePixels();
    if (!director->getRenderer()) Texture2D::setDropFilePixels(true);
    director->setFrameSize(options_.frameSize.width, options_.frameSize.height);
    director->setAnimationInterval(options_.frameTime);
    // Clock and seed are set before the application launches, so its start-up code already runs on
    // them.
    Clock::useManualTime(options_.clockStartMicros);
    engine::srand48(options_.seed);

    int framesRun = 0;
    if (application->applicationDidFinishLaunching()) {
        TouchDispatcher* touches = director->getTouchDispatcher();
        std::size_t next = 0;
        const float dt = static_cast<float>(options_.frameTime);
        for (int frame = 0; frame < options_.frames && !director->isEndRequested(); ++frame) {
            if (options_.beforeFrame) options_.beforeFrame(frame);
            // Sends every touch due by now, so several can go out ahead of one main loop step;
            // touches for frames beyond the last one run are never sent.
            while (next < options_.touches.size() && options_.touches[next].frame <= frame) {
                const ScriptedTouch& event = options_.touches[next++];
                touches->dispatchTouch(event.id, event.phase, event.point);
            }
            director->mainLoop(dt);
            Clock::advance(options_.frameTime);
            ++framesRun;
            if (options_.onFrame) options_.onFrame(frame);
        }
    } else {
        logAt(LogLevel::Error, "HeadlessPlatform: the application did not finish launching");
    }

    // The scenes leave first, then the application object goes (it saves in its destructor).
    Director::purge();
    // run() takes ownership: the object is deleted after a failed launch too, so the caller must
    // not use the pointer afterwards.
    delete application;
    if (options_.renderer) director->setRenderer(previousRenderer);
    Texture2D::setDropFilePixels(droppedPixels);
    Clock::useSystemTime();
    return framesRun;
}

} // namespace engine
