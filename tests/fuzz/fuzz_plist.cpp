// Fuzz target of the property-list reader: any bytes either give null or a value tree,
// and a tree written back reads again as the same text (the writer's forms are stable).
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Plist.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    engine::setLogToConsole(false);
    engine::Ref* value = engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (value) {
        std::string xml = engine::plist::toXml(value);
        engine::Ref* again = engine::plist::parse(xml.data(), xml.size(), "written.plist");
        if (!again || engine::plist::toXml(again) != xml) std::abort();
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
