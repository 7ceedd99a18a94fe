// gen_tiles: writes the ground tile sets of every stage theme (map/tiles_<theme>.png) and
// the map decoration atlas (map/mapPic1.plist + map/mapPic1.png).
// Usage: gen_tiles <resources-dir> [preview.png]
#include <cstdio>
#include <string>

#include "Decorations.h"
#include "TileSheet.h"
#include "Themes.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_tiles <resources-dir>\n");
        return 2;
    }
    std::string out = argv[1];
    bool ok = true;
    for (const tiles::Theme& theme : tiles::themes()) {
        std::string path = out + "/map/tiles_" + theme.name + ".png";
        if (!tiles::extrudeTiles(tiles::renderTileSheet(theme)).writePng(path)) {
            std::fprintf(stderr, "gen_tiles: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    ok = tiles::writeDecorationAtlas(out) && ok;
    return ok ? 0 : 1;
}
