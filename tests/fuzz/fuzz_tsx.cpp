// Fuzz target of external tilesets: the input is the .tsx file a small map names, read by
// the TMX reader from disk; any bytes give null or a map whose tileset cuts rectangles for
// any tile number.
#include "FuzzScratch.h"
#include "engine/AutoreleasePool.h"
#include "engine/TMXMapInfo.h"

#include <cstring>

namespace {

const char kMap[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.8\" orientation=\"orthogonal\" width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\">\n"
    " <tileset firstgid=\"1\" source=\"sets/fuzz.tsx\"/>\n"
    " <layer name=\"floor\" width=\"2\" height=\"2\"><data encoding=\"csv\">1,2,3,4</data></layer>\n"
    "</map>\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static const std::string folder = fuzzfiles::makeScratchFolder("tsx-fuzz", "sets");
    fuzzfiles::writeFile(folder + "sets/fuzz.tsx", data, size);
    if (engine::TMXMapInfo* map = engine::TMXMapInfo::createWithXML(kMap, std::strlen(kMap), folder + "fuzz.tmx")) {
        for (const auto& tileset : map->getTilesets()) {
            for (uint32_t gid : {tileset->firstGid, tileset->firstGid + 7u, tileset->firstGid + 1000000u, 0xFFFFFFFFu})
                (void)tileset->rectForGID(gid);
        }
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
