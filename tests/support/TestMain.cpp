#include "TestMain.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/UILayoutReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {
namespace {

std::vector<std::function<void()>>& endSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace

bool atTestProgramEnd(std::function<void()> step)
{
    endSteps().push_back(std::move(step));
    return true;
}

} // namespace testsupport

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    auto& steps = testsupport::endSteps();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) (*step)();
    // The scenes first (they hold sprites, textures and frames), then the caches; objects
    // autoreleased on the way go with the last drain.
    engine::Director::purge();
    engine::AutoreleasePool::shared().drain();
    engine::UILayoutReader::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::AutoreleasePool::shared().drain();
    return result;
}
