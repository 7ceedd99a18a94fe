// The map art: tile sets whose tiles meet without seams, and the decoration atlas.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "AnimationFileReader.h"
#include "engine/AutoreleasePool.h"
#include "engine/Image.h"
#include "engine/TMXMapInfo.h"

namespace {

const std::string kMapDir = std::string(BUILD_RESOURCES_DIR) + "/map/";
const char* const kThemes[] = {"campus", "street", "residential", "police", "factory", "lab", "endless"};
constexpr int kTile = 32;
constexpr int kTiles = 80;  // 8 x 10
constexpr int kMargin = 1, kSpacing = 2;  // each tile's border repeated one pixel outwards

struct Sheet {
    engine::Image image;
    // RGBA of pixel (x, y) of sheet tile `index` (8 tiles a row); -1 and 32 reach into the
    // extruded border.
    uint32_t at(int index, int x, int y) const
    {
        int px = kMargin + (index % 8) * (kTile + kSpacing) + x, py = kMargin + (index / 8) * (kTile + kSpacing) + y;
        const uint8_t* p = &image.pixels[(static_cast<size_t>(py) * image.width + px) * 4];
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
};

enum Edge { North, South, West, East };

// Pixel i (0..31) of a tile's border row or column.
uint32_t edgePixel(const Sheet& s, int tile, Edge e, int i)
{
    switch (e) {
    case North: return s.at(tile, i, 0);
    case South: return s.at(tile, i, kTile - 1);
    case West: return s.at(tile, 0, i);
    case East: return s.at(tile, kTile - 1, i);
    }
    return 0;
}

// What lies at each corner of sheet tile `index`: ground A, B or C, plain or worn
// (tools/gen_tiles/README.md). Corners NW, NE, SW, SE.
struct Corner {
    int ground;  // 0 A, 1 B, 2 C
    bool worn;
    bool operator<(const Corner& o) const { return std::tie(ground, worn) < std::tie(o.ground, o.worn); }
};
std::array<Corner, 4> cornersOf(int index)
{
    std::array<Corner, 4> c{};
    for (int k = 0; k < 4; ++k) {
        bool set = ((index % 16) >> k) & 1;
        if (index < 8) c[k] = {0, false};
        else if (index < 16) c[k] = {1, false};
        else if (index < 32) c[k] = {set ? 1 : 0, false};
        else if (index < 64) c[k] = {index >= 48 ? 1 : 0, set};
        else c[k] = {set ? 2 : 0, false};
    }
    return c;
}

}  // namespace

TEST(MapArt, TilesThatShareCornersShareTheirBorderPixels)
{
    // Two tiles whose edges end in the same corners must have that edge pixel for pixel
    // (then any tiles that agree on their shared corners meet without a seam), except where
    // the border between the grounds crosses the edge.
    const int corner[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};  // North, South, West, East
    for (const char* theme : kThemes) {
        Sheet sheet;
        ASSERT_TRUE(sheet.image.initWithImageFile(kMapDir + "tiles_" + theme + ".png")) << theme;
        ASSERT_EQ(sheet.image.width, 2 * kMargin + 8 * kTile + 7 * kSpacing);
        ASSERT_EQ(sheet.image.height, 2 * kMargin + 10 * kTile + 9 * kSpacing);
        std::map<std::tuple<int, Corner, Corner>, int> firstWith;  // edge and its corners -> tile
        for (int tile = 0; tile < kTiles; ++tile) {
            std::array<Corner, 4> c = cornersOf(tile);
            for (Edge e : {North, South, West, East}) {
                Corner a = c[corner[e][0]], b = c[corner[e][1]];
                if (a.ground != b.ground) continue;
                auto [it, first] = firstWith.emplace(std::make_tuple(int(e), a, b), tile);
                if (first) continue;
                int mismatches = 0;
                for (int i = 0; i < kTile; ++i) mismatches += edgePixel(sheet, tile, e, i) != edgePixel(sheet, it->second, e, i);
                EXPECT_EQ(mismatches, 0) << theme << " tile " << tile << " against " << it->second << " edge " << e;
            }
        }
        // Filtering at a tile's edge samples its own border again, never the next tile.
        int bleeding = 0;
        for (int tile = 0; tile < kTiles; ++tile) {
            for (int i = 0; i < kTile; ++i) {
                bleeding += sheet.at(tile, -1, i) != sheet.at(tile, 0, i);
                bleeding += sheet.at(tile, kTile, i) != sheet.at(tile, kTile - 1, i);
                bleeding += sheet.at(tile, i, -1) != sheet.at(tile, i, 0);
                bleeding += sheet.at(tile, i, kTile) != sheet.at(tile, i, kTile - 1);
            }
        }
        EXPECT_EQ(bleeding, 0) << theme;
        // The ground is drawn without blending: every pixel of the sheet is opaque.
        int seeThrough = 0;
        for (size_t p = 3; p < sheet.image.pixels.size(); p += 4) seeThrough += sheet.image.pixels[p] != 255;
        EXPECT_EQ(seeThrough, 0) << theme;
        // The variants and the worn looks really differ from the plain surface inside.
        auto differing = [&](int tile, int plain) {
            int n = 0;
            for (int y = 4; y < 28; ++y)
                for (int x = 4; x < 28; ++x) n += sheet.at(tile, x, y) != sheet.at(plain, x, y);
            return n;
        };
        int details = 0;
        for (int tile = 1; tile < 8; ++tile) details += differing(tile, 0);
        EXPECT_GT(details, 100) << theme;
        EXPECT_GT(differing(47, 0), 300) << theme << ": ground A worn all over";
        EXPECT_GT(differing(63, 8), 300) << theme << ": ground B worn all over";
        EXPECT_EQ(differing(32, 0), 0) << theme << ": no worn corner is the plain tile";
        EXPECT_EQ(differing(48, 8), 0) << theme;
        EXPECT_GT(differing(79, 0), 300) << theme << ": ground C";
    }
}

TEST(MapArt, DecorationAtlasHoldsPiecesForEveryThemeAndFlatDecals)
{
    std::string texture;
    std::set<std::string> frames = animtest::atlasFrameNames(kMapDir + "mapPic1.plist", &texture);
    EXPECT_EQ(texture, "mapPic1.png");
    engine::Image picture;
    EXPECT_TRUE(picture.initWithImageFile(kMapDir + texture));
    for (const char* theme : kThemes) {
        int pieces = 0;
        for (const std::string& f : frames) pieces += f.rfind(std::string(theme) + "_", 0) == 0;
        EXPECT_GE(pieces, 5) << theme;
    }
    for (const char* decal : {"decal_blood.png", "decal_oil.png", "decal_puddle.png", "decal_manhole.png",
                              "decal_leaves.png", "decal_tyres.png", "decal_stain.png", "decal_drain.png",
                              "decal_scorch.png", "decal_litter.png", "decal_weeds.png"})
        EXPECT_TRUE(frames.count(decal)) << decal;
}

TEST(MapArt, GeneratorWritesTheSameBytesEveryTime)
{
    std::string tool = std::string(BUILD_RESOURCES_DIR) + "/../bin/gen_tiles";
    std::string dir = testsupport::makeTempFolder("tiles-determinism");
    std::string command = tool + " " + dir + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> files = {"mapPic1.plist", "mapPic1.png"};
    for (const char* theme : kThemes) files.push_back(std::string("tiles_") + theme + ".png");
    for (const std::string& file : files) {
        std::string fresh = animtest::readBytes(dir + "/map/" + file);
        EXPECT_FALSE(fresh.empty()) << file;
        EXPECT_TRUE(fresh == animtest::readBytes(kMapDir + file)) << file << " differs between runs";
    }
    std::system(("rm -rf " + dir).c_str());
}

TEST(MapArt, EngineCutsTheTileSetsAsTheReadmeDescribes)
{
    // The tileset element the maps use for a theme (tools/gen_tiles/README.md).
    std::string xml =
        "<?xml version=\"1.0\"?>\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">\n"
        " <tileset firstgid=\"1\" name=\"campus\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\" "
        "tilecount=\"80\" columns=\"8\">\n"
        "  <image source=\"tiles_campus.png\" width=\"272\" height=\"340\"/>\n"
        " </tileset>\n"
        " <layer name=\"ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">1,80</data></layer>\n"
        "</map>\n";
    engine::TMXMapInfo* info = engine::TMXMapInfo::createWithXML(xml.data(), xml.size(), kMapDir + "test.tmx");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets().size(), 1u);
    const engine::TMXTilesetInfo& set = *info->getTilesets()[0];
    Sheet sheet;
    ASSERT_TRUE(sheet.image.initWithImageFile(kMapDir + "tiles_campus.png"));
    for (int index : {0, 7, 8, 21, 31, 32, 47, 63, 64, 79}) {
        engine::Rect r = set.rectForGID(static_cast<uint32_t>(index + 1), static_cast<float>(sheet.image.width));
        EXPECT_EQ(r.origin.x, kMargin + (index % 8) * (kTile + kSpacing)) << index;
        EXPECT_EQ(r.origin.y, kMargin + (index / 8) * (kTile + kSpacing)) << index;
        EXPECT_EQ(r.size.width, kTile);
        EXPECT_EQ(r.size.height, kTile);
    }
    engine::AutoreleasePool::shared().drain();
}
