/*
 * Checks how TMX text becomes a TMXMapInfo, before any node or renderer is involved: tile ids with
 * their flip bits, tileset rectangles, properties, objects, and the refusal of bad input. Tests
 * load a fixture through create, or pass text to createWithXML together with a name; that name
 * decides where relative references start and appears in log lines. A refused map is a null
 * pointer plus a log line, so a LogCapture has to exist before the load whose lines are examined.
 * Positions of objects are converted to y-up while parsing, but layer and group offsets keep TMX's
 * downward y.
 */
#include "engine/TMXMapInfo.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "engine/TMXObjectGroup.h"

#include "TmxTestSupport.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Flip bits share one 32-bit value with the gid. The parsed layer keeps them in place, so the
// expected tiles carry them too; 0 is an empty cell.
constexpr uint32_t FH = tmx::FlippedHorizontally, FV = tmx::FlippedVertically, FD = tmx::FlippedDiagonally;
// The gids every small_*.tmx fixture holds, row by row from the top-left.
const std::vector<uint32_t> smallGids = {1, 2, 3, 4, 0, 8 | FH, 9, 10 | FV, 11 | FD, 12, 0, 5 | FH | FV};

std::string valueOf(Dictionary* object, const char* key)
{
    // The placeholder keeps a missing object apart from a missing key, which reads as an empty
    // string.
    return object ? object->valueForKey(key)->getString() : std::string("<no object>");
}

// Walks the groups in order and returns the first match, or null. The cast is unchecked and relies
// on the array holding nothing but object groups.
TMXObjectGroup* groupNamed(TMXMapInfo* map, const std::string& name)
{
    for (Ref* item : *map->getObjectGroups()) {
        auto* group = static_cast<TMXObjectGroup*>(item);
        if (group->getGroupName() == name) return group;
    }
    return nullptr;
}

class TmxEncodings : public TmxTest, public ::testing::WithParamInterface<const char*> {};

// The same twelve gids are stored in five ways, so a decoder that mixes up byte order, row order
// or flip bits differs from smallGids.
TEST_P(TmxEncodings, EveryEncodingReadsTheSameMap)
{
    TMXMapInfo* map = TMXMapInfo::create(std::string("small_") + GetParam() + ".tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    // Size in pixels is the map size times the tile size: 4 * 32 by 3 * 32.
    EXPECT_EQ(map->getPixelSize(), Size(128, 96));
    ASSERT_EQ(map->getLayers().size(), 2u);
    const TMXLayerInfo& ground = *map->getLayers()[0];
    EXPECT_EQ(ground.name, "ground");
    EXPECT_EQ(ground.tiles, smallGids);
    EXPECT_TRUE(ground.visible);
    EXPECT_EQ(ground.opacity, 255);
    EXPECT_EQ(ground.properties->valueForKey("depth")->intValue(), -3);
}

// Each value completes a file name, as in small_csv.tmx; a new encoding needs a fixture with the
// same contents.
INSTANTIATE_TEST_SUITE_P(Fixtures, TmxEncodings, ::testing::Values("csv", "base64", "zlib", "gzip", "xml"));

TEST_F(TmxTest, TilesetsCutTheirPicturesWithMarginAndSpacing)
{
    TMXMapInfo* map = TMXMapInfo::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getTilesets().size(), 2u);
    const TMXTilesetInfo& plain = *map->getTilesets()[0];
    const TMXTilesetInfo& spaced = *map->getTilesets()[1];
    EXPECT_EQ(plain.name, "plain");
    EXPECT_EQ(plain.imageSource, "tiles.png");
    EXPECT_EQ(plain.imageSize, Size(128, 64));
    EXPECT_EQ(spaced.firstGid, 9u);
    EXPECT_EQ(spaced.margin, 2);
    EXPECT_EQ(spaced.spacing, 1);

    struct Case {
        uint32_t gid;
        const TMXTilesetInfo* owner;
        // For the spaced set, gid 10 is its second tile: x = 2 + (16 + 1) = 19. Gid 11 is its
        // third, and with two tiles per row it starts the next one, at y = 2 + 17 = 19.
        Rect rect;
    };
    for (const Case& c : {Case{1, &plain, Rect(0, 0, 32, 32)}, Case{2, &plain, Rect(32, 0, 32, 32)},
                          Case{5, &plain, Rect(0, 32, 32, 32)}, Case{8 | FH, &plain, Rect(96, 32, 32, 32)},
                          Case{9, &spaced, Rect(2, 2, 16, 16)}, Case{10 | FV | FD, &spaced, Rect(19, 2, 16, 16)},
                          Case{11, &spaced, Rect(2, 19, 16, 16)}, Case{12, &spaced, Rect(19, 19, 16, 16)}}) {
        // Both lookups must drop the flip bits first; otherwise 8 | FH would be far past the last
        // tileset.
        EXPECT_EQ(map->tilesetForGID(c.gid), c.owner) << c.gid;
        EXPECT_EQ(c.owner->rectForGID(c.gid), c.rect) << c.gid;
        // The comparisons count as 1 or 0, so the sum picks the owner's picture width: 37 for
        // spaced (2 + 16 + 1 + 16 + 2) or 128 for plain. The given width must lead to the same
        // rectangle as the one stated in the file.
        EXPECT_EQ(c.owner->rectForGID(c.gid, 37.0f * (c.owner == &spaced) + 128.0f * (c.owner == &plain)), c.rect)
            << c.gid << " with the real picture width";
    }
    // Gid 0 means an empty cell, so no tileset owns it.
    EXPECT_EQ(map->tilesetForGID(0), nullptr);
    EXPECT_EQ(map->tilesetForGID(13), nullptr);  // past the last tileset's tiles
}

TEST_F(TmxTest, PropertiesOfMapLayersAndTilesAreStrings)
{
    TMXMapInfo* map = TMXMapInfo::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getProperties()->valueForKey("theme")->getString(), "campus");
    EXPECT_EQ(map->getProperties()->valueForKey("music")->getString(), "raw/battle1.mp3");
    // Tile properties are keyed by gid, not by the tile's number within its set. The checked cast
    // gives null for a value of another type, which the assertion then catches.
    Dictionary* tile = dynamic_cast<Dictionary*>(map->getTileProperties()->objectForKey(2));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->valueForKey("walkable")->getString(), "0");  // bool false

    const TMXLayerInfo& hidden = *map->getLayers()[1];
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(hidden.opacity, 128);
    // Kept as TMX states it, with y down; the layer node made from it has its position at (4, -8).
    EXPECT_EQ(hidden.offset, Vec2(4, 8));
    EXPECT_EQ(hidden.tiles.back(), 1u);
}

TEST_F(TmxTest, ObjectsAreDictionariesWithTheirLowerLeftCornerYUp)
{
    TMXMapInfo* map = TMXMapInfo::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getObjectGroups()->count(), 2u);
    TMXObjectGroup* entry = groupNamed(map, "entry");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->getObjects()->count(), 3u);

    // Map height 96: y = 96 - tmx y - height.
    Dictionary* first = entry->objectNamed("entry1");
    EXPECT_EQ(first, entry->getObjects()->objectAtIndex(0));  // the first of two equal names
    EXPECT_EQ(valueOf(first, "x"), "32");
    // With a height of 8, a TMX y of 64 gives 96 - 64 - 8 = 24.
    EXPECT_EQ(valueOf(first, "y"), "24");
    EXPECT_EQ(valueOf(first, "width"), "16");
    EXPECT_EQ(valueOf(first, "height"), "8");
    EXPECT_EQ(valueOf(first, "name"), "entry1");

    Dictionary* second = entry->objectNamed("entry2");
    // Values are stored as text, so the fraction survives here and in floatValue, while intValue
    // drops it.
    EXPECT_EQ(valueOf(second, "x"), "10.5");
    EXPECT_FLOAT_EQ(second->valueForKey("x")->floatValue(), 10.5f);
    EXPECT_EQ(second->valueForKey("x")->intValue(), 10);
    // The top edge of the map: TMX y and height are 0 together, so nothing is taken off 96.
    EXPECT_EQ(valueOf(second, "y"), "96");
    EXPECT_EQ(valueOf(second, "type"), "door");
    EXPECT_EQ(valueOf(second, "plist"), "out/out11.plist");
    EXPECT_EQ(valueOf(second, "wave"), "2");
    EXPECT_EQ(valueOf(second, "boss"), "1");
    EXPECT_EQ(valueOf(second, "note"), "two\nlines");
    EXPECT_EQ(valueOf(second, "shape"), "point");
    EXPECT_EQ(entry->objectNamed("entry3"), nullptr);
    EXPECT_EQ(second->valueForKey("missing")->getString(), "");

    // Group offset (2, -4) moves every object; a tile object stands on its TMX y.
    TMXObjectGroup* shapes = groupNamed(map, "shapes");
    ASSERT_NE(shapes, nullptr);
    EXPECT_FALSE(shapes->isVisible());
    EXPECT_EQ(shapes->getOpacity(), 64);
    // The offset stays readable, but the objects' coordinates already include it; adding it again
    // would move them twice.
    EXPECT_EQ(shapes->getPositionOffset(), Vec2(2, -4));
    Dictionary* tree = shapes->objectNamed("tree");
    EXPECT_EQ(valueOf(tree, "x"), "66");
    // No height is subtracted for a tile object: a TMX y of 96 gives 96 - (96 - 4) = 4.
    EXPECT_EQ(valueOf(tree, "y"), "4");
    EXPECT_EQ(valueOf(tree, "gid"), "3");
    Dictionary* pond = shapes->objectNamed("pond");
    EXPECT_EQ(valueOf(pond, "y"), "90");
    EXPECT_EQ(valueOf(pond, "shape"), "ellipse");
    Dictionary* wall = shapes->objectNamed("wall");
    // TMX y and height add up to 8 here, so 96 - (8 - 4) = 92. The group's negative offset moves
    // objects up.
    EXPECT_EQ(valueOf(wall, "y"), "92");
    EXPECT_EQ(valueOf(wall, "width"), "0");
    EXPECT_EQ(valueOf(wall, "points"), "0,0 16,0 16,16");
}

TEST_F(TmxTest, BadMapsAreRefusedWithALineNamingTheFile)
{
    struct Case {
        const char* file;
        const char* why;
    };
    // The second text is a fragment of the log message, so rewording a message means changing it
    // here as well. For the truncated file it is the file's own name, which accepts any line
    // naming that file.
    const Case cases[] = {
        {"missing.tmx", "missing"},
        {"bad_huge.tmx", "too large"},
        {"bad_long_csv.tmx", "longer than the layer"},
        {"bad_short_csv.tmx", "shorter than the layer"},
        {"bad_long_base64.tmx", "longer than the layer"},
        {"bad_long_zlib.tmx", "longer than the layer"},
        {"bad_damaged_zlib.tmx", "damaged"},
        {"bad_bad_csv.tmx", "bad number"},
        {"bad_zstd.tmx", "zstd"},
        {"bad_iso.tmx", "orthogonal only"},
        {"bad_no_size.tmx", "bad map size"},
        {"bad_negative.tmx", "bad map size"},
        {"bad_truncated.tmx", "bad_truncated.tmx"},
        {"bad_not_map.tmx", "no <map>"},
        {"bad_tileset_escape.tmx", "refused"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged for one file cannot satisfy the next.
        LogCapture capture;
        EXPECT_EQ(TMXMapInfo::create(c.file), nullptr) << c.file;
        // File name and reason must stand in the same line; two separate lines would not do.
        bool named = false;
        for (const std::string& line : capture.lines())
            named = named || (line.find(c.file) != std::string::npos && line.find(c.why) != std::string::npos);
        EXPECT_TRUE(named) << c.file << " should be refused saying \"" << c.why << "\"";
    }
}

TEST_F(TmxTest, HostileTextIsRefusedBeforeAllocating)
{
    LogCapture capture;
    std::string deep = "<map width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\">";
    // The groups are also left unclosed. What is pinned down is that 50000 open levels end in a
    // null map and a line with the name, not in an exhausted stack.
    for (int i = 0; i < 50000; ++i) deep += "<group>";
    EXPECT_EQ(TMXMapInfo::createWithXML(deep.data(), deep.size(), "deep.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("deep.tmx"));

    // A layer claiming a billion tiles is refused on its size alone.
    const char big[] = "<map width=\"2\" height=\"2\" tilewidth=\"32\" tileheight=\"32\">"
                       "<layer name=\"g\" width=\"100000\" height=\"10000\"><data encoding=\"csv\">1</data></layer></map>";
    // The length is passed explicitly, and sizeof counts the terminating zero of the array, hence
    // the - 1.
    EXPECT_EQ(TMXMapInfo::createWithXML(big, sizeof big - 1, "big.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("too large"));
    EXPECT_EQ(TMXMapInfo::createWithXML(nullptr, 0, "none.tmx"), nullptr);
    // The map is only two by two cells, so it is the tile width alone that gets it refused.
    const char tileSide[] = "<map width=\"2\" height=\"2\" tilewidth=\"100000\" tileheight=\"32\"/>";
    EXPECT_EQ(TMXMapInfo::createWithXML(tileSide, sizeof tileSide - 1, "side.tmx"), nullptr);
}

TEST_F(TmxTest, ExternalTilesetsAndGroupLayersAreRead)
{
    TMXMapInfo* map = TMXMapInfo::create("external.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getTilesets().size(), 1u);
    const TMXTilesetInfo& plain = *map->getTilesets()[0];
    // The first gid belongs to the map, not to the external tileset, so the same set can start at
    // another number in another map.
    EXPECT_EQ(plain.firstGid, 5u);
    EXPECT_EQ(plain.imageSource, "tiles.png");  // "../tiles.png" from "sets/"
    EXPECT_EQ(plain.tileOffset, Vec2(0, 4));
    EXPECT_EQ(map->tilesetForGID(8), &plain);
    EXPECT_EQ(plain.rectForGID(6), Rect(32, 0, 32, 32));
    // Key 5 is the set's first tile: ids inside the external file are shifted by the map's first
    // gid before they are stored.
    Dictionary* grass = dynamic_cast<Dictionary*>(map->getTileProperties()->objectForKey(5));
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->valueForKey("kind")->getString(), "grass");

    // The group's offset adds to its children's; the image layer is skipped.
    ASSERT_EQ(map->getLayers().size(), 1u);
    EXPECT_EQ(map->getLayers()[0]->name, "floor");
    EXPECT_EQ(map->getLayers()[0]->offset, Vec2(11, 22));
    TMXObjectGroup* marks = groupNamed(map, "marks");
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->getPositionOffset(), Vec2(10, 20));
    EXPECT_EQ(valueOf(marks->objectNamed("m"), "x"), "10");
    EXPECT_EQ(valueOf(marks->objectNamed("m"), "y"), "40");  // 64 - (0 + 20) - 4
}

} // namespace

namespace {

// A 1 x 1 map holding one tileset element.
std::string mapWithTileset(const std::string& tileset)
{
    // The single cell uses gid 1, the first tile of a tileset whose firstgid is 1.
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"32\" tileheight=\"32\">" + tileset +
           "<layer name=\"g\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>";
}

// The width is text, not a number, so tests can pass values such as "nan". Nothing is escaped, so
// the arguments must not contain quotes or other XML markup.
std::string tilesetWithImage(const std::string& source, const std::string& width = "128")
{
    return "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"32\" tileheight=\"32\"><image source=\"" + source +
           "\" width=\"" + width + "\" height=\"64\"/></tileset>";
}

// True when one line holds both texts, in either order; a pair spread over two lines does not
// count.
bool aLineNames(const LogCapture& capture, const std::string& a, const std::string& b)
{
    for (const std::string& line : capture.lines())
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
}

TEST_F(TmxTest, TilesetReferencesThatLeaveTheAssetsAreLeftOutWithOneLine)
{
    // The map is read under the name given; a full path is a map opened by path.
    const std::string byPath = tmxFixtures() + "refs.tmx";
    // A picture outside the search path that exists, so nothing but the rule keeps it out.
    const std::string outside = std::string(TEST_FIXTURES_DIR) + "/engine_render/atlas.png";
    struct Case {
        const char* what;
        std::string file;
        std::string image;
        const char* expected;  // the tileset's picture, "" when refused
    };
    // What counts is where the path ends up, not whether it contains "..". From sets/,
    // "../tiles.png" climbs to the root of the assets and is kept. From the fixtures folder,
    // "../engine_tmx/sets/../tiles.png" leaves it, comes back in and ends at tiles.png.
    const Case cases[] = {
        {"absolute picture", "refs.tmx", outside, ""},
        {"climb from an asset name", "sets/refs.tmx", "../../engine_render/atlas.png", ""},
        {"climb from a map opened by path", byPath, "../engine_render/atlas.png", ""},
        {"deep climb from a map opened by path", byPath, "../../../../../../../../etc/passwd", ""},
        {"climb that stays inside", "sets/refs.tmx", "../tiles.png", "tiles.png"},
        {"climb that stays inside, opened by path", byPath, "../engine_tmx/sets/../tiles.png", "tiles.png"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        const std::string text = mapWithTileset(tilesetWithImage(c.image));
        // The XML comes from memory; c.file supplies the folder that the picture's path starts
        // from and the name for the log.
        TMXMapInfo* map = TMXMapInfo::createWithXML(text.data(), text.size(), c.file);
        ASSERT_NE(map, nullptr) << c.what;
        // A refused picture does not refuse the map: the tileset stays in the list with an empty
        // source.
        EXPECT_EQ(map->getTilesets()[0]->imageSource, c.expected) << c.what;
        if (*c.expected) {
            EXPECT_TRUE(capture.lines().empty()) << c.what;
        } else {
            EXPECT_EQ(capture.lines().size(), 1u) << c.what;
            EXPECT_TRUE(aLineNames(capture, c.file, c.image)) << c.what;
        }
    }

    // An external tileset that would leave the assets refuses the map, with one line.
    for (const std::string& source : {std::string("/etc/passwd"), std::string("../../engine_tmx/sets/plain.tsx")}) {
        // The second source climbs two folders, one above the fixtures, and its way back down
        // misses them, although it ends in names that exist there.
        LogCapture capture;
        const std::string text = mapWithTileset("<tileset firstgid=\"1\" source=\"" + source + "\"/>");
        EXPECT_EQ(TMXMapInfo::createWithXML(text.data(), text.size(), byPath), nullptr) << source;
        EXPECT_EQ(capture.lines().size(), 1u) << source;
        EXPECT_TRUE(aLineNames(capture, byPath, source)) << source;
    }
    // One inside, named from a map opened by path, names its own picture from its folder.
    const std::string text = mapWithTileset("<tileset firstgid=\"1\" source=\"sets/plain.tsx\"/>");
    // Two steps are resolved here: sets/plain.tsx from the map's folder, then the picture from
    // sets/, which ends up as a plain asset name again.
    TMXMapInfo* map = TMXMapInfo::createWithXML(text.data(), text.size(), byPath);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTilesets()[0]->imageSource, "tiles.png");
}

TEST_F(TmxTest, ImageLayersAreLeftOutWithALineNamingMapAndLayer)
{
    LogCapture capture;
    TMXMapInfo* map = TMXMapInfo::create("external.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getLayers().size(), 1u);
    // Exactly one line also means that reading the external tileset and the group logged nothing.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(aLineNames(capture, "external.tmx", "image layer \"sky\""));
}

TEST_F(TmxTest, AbsurdPictureWidthsCutTilesFromOneRow)
{
    // Without columns the tiles per row come from the picture's width, which a file may
    // claim to be anything; past what an int holds, every tile is in the first row.
    for (const char* width : {"1e28", "inf", "3e9"}) {
        const std::string text = mapWithTileset(tilesetWithImage("tiles.png", width));
        TMXMapInfo* map = TMXMapInfo::createWithXML(text.data(), text.size(), "wide.tmx");
        ASSERT_NE(map, nullptr) << width;
        // Gid 6 is the sixth tile, so x = 5 * 32 = 160 in the first row. 3e9 is already past the
        // largest 32-bit int, where a plain conversion from float would be undefined.
        EXPECT_EQ(map->getTilesets()[0]->rectForGID(6), Rect(160, 0, 32, 32)) << width;
        // The width handed in by the caller must be held to the same limit as the one in the file.
        EXPECT_EQ(map->getTilesets()[0]->rectForGID(6, 1e28f), Rect(160, 0, 32, 32)) << width;
    }
    for (const char* width : {"nan", "-1e28", "0"}) {
        const std::string text = mapWithTileset(tilesetWithImage("tiles.png", width));
        TMXMapInfo* map = TMXMapInfo::createWithXML(text.data(), text.size(), "narrow.tmx");
        ASSERT_NE(map, nullptr) << width;
        // A width that yields no usable column count falls back to one, which also avoids dividing
        // by zero. Gid 3 is then two rows down, at y = 2 * 32 = 64; the rectangle is not cut to
        // the stated height of 64.
        EXPECT_EQ(map->getTilesets()[0]->rectForGID(3), Rect(0, 64, 32, 32)) << width;  // one per row
    }
}

} // namespace
