// Fuzz target of the UI layout reader: any bytes either are refused with a reason or give
// a description that builds a widget tree (pictures that do not exist leave widgets empty).
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/UILayoutParser.h"
#include "engine/UILayoutReader.h"
#include "engine/UIWidget.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    engine::setLogToConsole(false);
    engine::LayoutDescription layout;
    std::string error;
    if (engine::parseUILayout(reinterpret_cast<const char*>(data), size, layout, error)) {
        engine::UIWidget* tree = engine::UILayoutReader::widgetFromDescription(layout.root);
        if (!tree) std::abort();
        tree->findTouchTarget(engine::Vec2(400, 240));
        tree->getChildByName("x");
    } else if (error.empty()) {
        std::abort();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
