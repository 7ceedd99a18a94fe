// Off-screen pictures of every shipped map, written to build/map-previews/ for people to
// look at: the whole map and the hero's view of each, and contact sheets putting them side
// by side (one of all maps, one per big level), so the places can be compared at a glance.
#include "MapTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "map/HTMXTiledMap.h"

namespace {

// Size of the game view; each map picture has exactly this size, and the contact sheets scale
// their cells from it.
const int kViewW = 800, kViewH = 480;

// Draws one map in a fresh scene, either shrunk to fit or scrolled to the hero, and saves the
// frame as a PNG. A failed assertion leaves only this function, so the caller has to check for it
// before going on.
void renderMap(engine::SdlRenderer& renderer, const std::string& file, bool whole, const std::string& out)
{
    engine::Scene* scene = engine::Scene::create();
    HTMXTiledMap* map = HTMXTiledMap::create(file);
    ASSERT_NE(map, nullptr) << file;
    scene->addChild(map);
    if (whole) {
        // The smaller ratio makes both sides fit: a 1280 x 800 map gives min(0.625, 0.6) = 0.6 and
        // is drawn 768 x 480. The static size belongs to this map only because create has just
        // loaded it.
        map->setScale(std::min(kViewW / HTMXTiledMap::m_FMapWidth, kViewH / HTMXTiledMap::m_FMapHeight));
    } else {
        map->setViewpointCenter(map->getm_pHeroPos());
    }
    renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
    scene->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    ASSERT_TRUE(renderer.saveFrameAsPng(out.c_str()));
    // Frees the autoreleased scene and map once the frame is saved; otherwise they would pile up
    // over 98 calls.
    engine::AutoreleasePool::shared().drain();
}

// Pictures in a grid of `columns`, each cell `scale` of a view, written as one picture.
void contactSheet(const std::vector<std::string>& pictures, int columns, float scale, const std::string& out)
{
    // Rounds up, so a partly filled last row still gets space: 98 pictures in 14 columns give 111
    // / 14 = 7 rows.
    int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    int cellW = static_cast<int>(kViewW * scale), cellH = static_cast<int>(kViewH * scale);
    // Gaps of 4 pixels surround each cell, one more gap than cells in each direction. With 14
    // columns of 200 the width is 2800 + 60 = 2860.
    int width = columns * cellW + (columns + 1) * 4, height = rows * cellH + (rows + 1) * 4;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(width, height);
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignSize(engine::Size(width, height), engine::Size(width, height));
    engine::Scene* scene = engine::Scene::create();
    for (size_t n = 0; n < pictures.size(); ++n) {
        engine::Sprite* picture = engine::Sprite::create(pictures[n]);
        ASSERT_NE(picture, nullptr) << pictures[n];
        int column = static_cast<int>(n) % columns, row = static_cast<int>(n) / columns;
        // Anchored at the top left, because rows are filled downward while y grows upward. On a
        // sheet 872 high with cells of 120, row 0 has its top at 868 and row 1 at 744.
        picture->setAnchorPoint(engine::Vec2(0, 1));
        picture->setScale(scale);
        picture->setPosition(4 + column * (cellW + 4), height - 4 - row * (cellH + 4));
        scene->addChild(picture);
    }
    renderer->beginFrame(engine::Color4B(24, 24, 24, 255));
    scene->visit(*renderer, engine::AffineTransform::identity());
    renderer->endFrame();
    ASSERT_TRUE(renderer->saveFrameAsPng(out.c_str()));
    engine::AutoreleasePool::shared().drain();
}

} // namespace

TEST_F(MapTest, PicturesOfEveryMap)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(kViewW, kViewH);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer";
    renderer->setDesignSize(engine::Size(kViewW, kViewH), engine::Size(kViewW, kViewH));
    std::string folder = std::string(BUILD_RESOURCES_DIR) + "/../map-previews/";
    std::system(("mkdir -p '" + folder + "'").c_str());

    std::vector<std::string> names;
    char name[32];
    // The order matters: eight names per big level in sequence let the index alone pick the group
    // below.
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            std::snprintf(name, sizeof name, "level%d%d", big, small);
            names.push_back(name);
        }
    names.push_back("infinitemap_1");

    std::vector<std::string> all;
    std::vector<std::vector<std::string>> perBig(7);
    for (size_t n = 0; n < names.size(); ++n) {
        std::string file = "map/" + names[n] + ".tmx";
        std::string whole = folder + names[n] + "_whole.png", view = folder + names[n] + ".png";
        renderMap(*renderer, file, true, whole);
        renderMap(*renderer, file, false, view);
        // Stops here, since the contact sheets would otherwise load pictures that were not
        // written.
        if (HasFatalFailure()) return;
        all.push_back(whole);
        all.push_back(view);
        // Indexes 0 to 47 fall into groups 0 to 5, and the endless map at index 48 gets group 6 to
        // itself.
        perBig[n / 8].push_back(whole);
        perBig[n / 8].push_back(view);
    }
    // Each map adds its whole picture and then its view, so an even column count keeps the pair
    // side by side: seven maps a row here, two a row on the sheets below.
    contactSheet(all, 14, 0.25f, folder + "contact_sheet.png");
    for (int big = 0; big < 7; ++big) {
        std::string out = folder + (big < 6 ? "contact_big" + std::to_string(big + 1) : std::string("contact_endless")) + ".png";
        contactSheet(perBig[big], 4, 0.5f, out);
    }
}
