// Fuzz target of the touch script reader (the launcher's --touch-script file): any text gives
// events with a known phase, a frame from 0 and finite points, and a headless run of a
// touch-enabled layer survives them in any order (moves without a start, ends twice, ids
// reused).
#include "TouchLayerApp.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using fuzzfiles::TouchLayerApp;

bool knownPhase(engine::TouchPhase phase)
{
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved || phase == engine::TouchPhase::Ended ||
           phase == engine::TouchPhase::Cancelled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    engine::setLogToConsole(false);
    std::vector<engine::ScriptedTouch> events =
        engine::TouchScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.touches");
    for (engine::ScriptedTouch& event : events) {
        if (event.frame < 0 || !knownPhase(event.phase) || !std::isfinite(event.point.x) || !std::isfinite(event.point.y))
            std::abort();
        event.frame %= 4;  // a short run still dispatches every event
    }
    engine::HeadlessOptions options;
    options.frames = 4;
    options.touches = std::move(events);
    engine::HeadlessPlatform(std::move(options)).run(new TouchLayerApp);  // deletes the application
    return 0;
}
