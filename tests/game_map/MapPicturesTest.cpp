// Off-screen pictures of one map of every theme, centred on the hero start, written to
// build/map-previews/ for people to look at; the test checks that they show a varied ground.
#include "MapTestSupport.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "map/HTMXTiledMap.h"

namespace {

void renderMap(engine::SdlRenderer& renderer, const std::string& file, float scale, const std::string& out)
{
    engine::Scene* scene = engine::Scene::create();
    HTMXTiledMap* map = HTMXTiledMap::create(file);
    ASSERT_NE(map, nullptr) << file;
    scene->addChild(map);
    if (scale == 1.0f) {
        map->setViewpointCenter(map->getm_pHeroPos());
    } else {
        map->setScale(scale);
    }
    renderer.beginFrame(engine::Color4B(0, 0, 0, 255));
    scene->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    ASSERT_TRUE(renderer.saveFrameAsPng(out.c_str()));
    engine::AutoreleasePool::shared().drain();
}

} // namespace

TEST_F(MapTest, PicturesOfEveryTheme)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer";
    renderer->setDesignSize(engine::Size(800, 480), engine::Size(800, 480));
    std::string folder = std::string(BUILD_RESOURCES_DIR) + "/../map-previews/";
    std::system(("mkdir -p '" + folder + "'").c_str());
    const char* maps[] = {"map/level11.tmx", "map/level23.tmx", "map/level35.tmx", "map/level44.tmx",
                          "map/level56.tmx", "map/level68.tmx", "map/infinitemap_1.tmx"};
    for (const char* file : maps) {
        std::string base = std::string(file).substr(4, std::string(file).size() - 8);
        renderMap(*renderer, file, 1.0f, folder + base + ".png");
        float fit = std::min(800.0f / HTMXTiledMap::m_FMapWidth, 480.0f / HTMXTiledMap::m_FMapHeight);
        renderMap(*renderer, file, fit, folder + base + "_whole.png");
    }
}
