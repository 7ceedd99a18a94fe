// Maps saved by the Tiled editor itself (tests/fixtures/engine_tmx/editor/README.md).
#include "engine/TMXTiledMap.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "engine/TMXLayer.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXObjectGroup.h"

#include "TmxTestSupport.h"

#include <climits>

using namespace engine;

namespace {

// The parameter is the ending of the fixture's name: one test body runs once per saved file, so
// the files must hold the same map.
class EditorMap : public TmxTest, public ::testing::WithParamInterface<const char*> {};

std::string valueOf(Dictionary* object, const char* key)
{
    // A null object turns into readable text, so a missing object shows up as a failed comparison
    // and not as a crash in valueForKey.
    return object ? object->valueForKey(key)->getString() : std::string("<no object>");
}

TEST_P(EditorMap, LoadsWithLayersObjectsAndPicture)
{
    LogCapture capture;
    TMXTiledMap* map = TMXTiledMap::create(std::string("editor/level_") + GetParam() + ".tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(40, 25));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    EXPECT_EQ(map->getContentSize(), Size(1280, 800));
    EXPECT_EQ(map->propertyNamed("theme")->getString(), "campus");
    EXPECT_EQ(map->getMapInfo()->getTilesets()[0]->imageSource, "tiles.png");  // "../tiles.png"
    // The text after << is built only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();  // the picture was found

    TMXLayer* ground = map->layerNamed("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->getLayerSize(), Size(40, 25));
    uint32_t flags = 0;
    // The gid comes back without its flip bits, which go to flags. Cells count from the top-left
    // corner.
    EXPECT_EQ(ground->tileGIDAt(Vec2(0, 0), &flags), 2u);
    EXPECT_EQ(flags, tmx::FlippedHorizontally);
    // Samples every sixth row and every seventh column. At column 8, row 6 the pattern gives 1 +
    // 14 % 8 = 7. Starting at column 1 steps over the cell at (0, 0), which holds 2 where the
    // pattern would give 1.
    for (int row = 0; row < 25; row += 6)
        for (int column = 1; column < 40; column += 7)
            EXPECT_EQ(ground->tileGIDAt(Vec2(column, row)), 1u + (column + row) % 8) << column << "," << row;
    // Columns end at 39, so this is one past the edge; it reads as 0, the gid of an empty cell.
    EXPECT_EQ(ground->tileGIDAt(Vec2(40, 0)), 0u);
    EXPECT_EQ(map->layerNamed("roof"), nullptr);

    // The object groups the stage reads, with y converted to y-up lower-left corners.
    EXPECT_EQ(map->getObjectGroups()->count(), 6u);
    EXPECT_EQ(map->objectGroupNamed("buildlayer2"), nullptr);
    TMXObjectGroup* build = map->objectGroupNamed("buildlayer1");
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(valueOf(build->objectNamed("build1"), "filename"), "tree1.png");
    EXPECT_EQ(valueOf(build->objectNamed("build1"), "y"), "64");  // 800 - 704 - 32
    EXPECT_EQ(build->objectNamed("build2")->valueForKey("buh")->intValue(), 3);
    EXPECT_EQ(build->objectNamed("build3"), nullptr);

    TMXObjectGroup* entry = map->objectGroupNamed("entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(valueOf(entry->objectNamed("entry2"), "x"), "1248");
    EXPECT_EQ(valueOf(entry->objectNamed("entry2"), "y"), "384");
    EXPECT_EQ(valueOf(entry->objectNamed("entry3"), "y"), "784");
    Dictionary* hero = map->objectGroupNamed("hero")->objectNamed("out1");
    EXPECT_EQ(valueOf(hero, "x"), "640");
    EXPECT_EQ(valueOf(hero, "y"), "400");
    // A zero width is stored as "0"; an absent key would read as an empty string.
    EXPECT_EQ(valueOf(hero, "width"), "0");

    Array* walls = map->objectGroupNamed("collide_people")->getObjects();
    ASSERT_EQ(walls->count(), 2u);
    Dictionary* wall = static_cast<Dictionary*>(walls->objectAtIndex(0));
    EXPECT_EQ(valueOf(wall, "x") + "," + valueOf(wall, "y") + "," + valueOf(wall, "width") + "," + valueOf(wall, "height"),
              "64,64,32,32");
    // This object has an empty name, so it is reached by index. Its y works out to 489.25 and is
    // compared as a number, not as text.
    Dictionary* odd = static_cast<Dictionary*>(walls->objectAtIndex(1));
    EXPECT_FLOAT_EQ(odd->valueForKey("y")->floatValue(), 800.0f - 300.25f - 10.5f);
    EXPECT_FLOAT_EQ(odd->valueForKey("x")->floatValue(), 200.5f);
    EXPECT_EQ(valueOf(odd, "name"), "");

    Array* gifts = map->objectGroupNamed("gift_point")->getObjects();
    ASSERT_EQ(gifts->count(), 2u);
    EXPECT_EQ(static_cast<Dictionary*>(gifts->objectAtIndex(1))->valueForKey("giftid")->intValue(), 5);
}

INSTANTIATE_TEST_SUITE_P(Tiled, EditorMap, ::testing::Values("csv", "zlib", "gzip"));

TEST_F(TmxTest, TileLayersAreChildrenUnderEverythingElse)
{
    TMXTiledMap* map = TMXTiledMap::create("small_csv.tmx");
    ASSERT_NE(map, nullptr);
    Node* decoration = Node::create();
    // Ten above the lowest int, yet the tile layers must still sort before it, so a node with an
    // ordinary z order lands on top of them.
    map->addChild(decoration, INT_MIN + 10);
    const auto& children = map->getChildren();
    // Two tile layers and the decoration: the invisible layer counts, while the map's object
    // groups add no nodes.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], map->layerNamed("ground"));
    EXPECT_EQ(children[1], map->layerNamed("hidden"));
    EXPECT_EQ(children[2], decoration);
    EXPECT_EQ(map->layerNamed("ground")->getTag(), 0);

    TMXLayer* hidden = map->layerNamed("hidden");
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->getOpacity(), 128);
    EXPECT_EQ(hidden->getPosition(), Vec2(4, -8));  // TMX offsets point down
    EXPECT_EQ(hidden->getContentSize(), Size(128, 96));
    EXPECT_EQ(map->layerNamed("ground")->propertyNamed("depth")->intValue(), -3);
    // An unknown property gives an empty string object, not null, so the call can be chained
    // without a check.
    EXPECT_EQ(map->layerNamed("ground")->propertyNamed("nothing")->getString(), "");
    // Flip bits are ignored in this lookup. Unlike propertyNamed, it gives null for a tile without
    // properties, as gid 3 shows below.
    ASSERT_NE(map->propertiesForGID(2 | tmx::FlippedVertically), nullptr);
    EXPECT_EQ(map->propertiesForGID(2)->valueForKey("walkable")->getString(), "0");
    EXPECT_EQ(map->propertiesForGID(3), nullptr);
    // The cell's lower-left corner with y up: x = 1 * 32, and y = (3 - 1 - 0) * 32 = 64 in a map
    // of three rows.
    EXPECT_EQ(map->layerNamed("ground")->positionAt(Vec2(1, 0)), Vec2(32, 64));

    LogCapture capture;
    EXPECT_EQ(TMXTiledMap::create("map/level99.tmx"), nullptr);
    EXPECT_TRUE(capture.contains("map/level99.tmx"));
}

} // namespace
