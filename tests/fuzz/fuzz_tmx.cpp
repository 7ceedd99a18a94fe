// Fuzz target of the TMX reader and the decoders behind it (Base64, zlib/gzip, CCZ):
// any bytes give null or a map, within bounded memory, whose tilesets cut tile rectangles
// from whatever picture sizes they claim.
#include "engine/AutoreleasePool.h"
#include "engine/Base64.h"
#include "engine/Log.h"
#include "engine/TMXMapInfo.h"
#include "engine/ZipUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    engine::setLogToConsole(false);
    if (engine::TMXMapInfo* map = engine::TMXMapInfo::createWithXML(reinterpret_cast<const char*>(data), size, "fuzz.tmx")) {
        for (const auto& tileset : map->getTilesets()) {
            for (uint32_t gid : {tileset->firstGid, tileset->firstGid + 1000000u, 0xFFFFFFFFu})
                (void)tileset->rectForGID(gid);
        }
    }
    engine::Data out;
    engine::base64::decode(reinterpret_cast<const char*>(data), size, out);
    engine::zip::inflateAuto(data, size, out, 1u << 20);
    engine::zip::inflateCCZ(data, size, out, 1u << 20);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
