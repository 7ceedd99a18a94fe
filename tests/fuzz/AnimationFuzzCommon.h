// Shared body of the animation fuzz targets: the input becomes anim/<name> in a scratch
// folder, a node is built from it with the small test atlas (frames m40x20.png, m10x10.png,
// m30x12.png; other names are missing images), every clip is played, and the template is
// dropped again so the next input is read afresh.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigSpriteNode.h"

namespace animfuzz {

inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        const std::string root = testsupport::makeTempFolder("anim-fuzz");
        std::string command = "mkdir -p '" + root + "anim'";
        if (std::system(command.c_str()) != 0) std::abort();
        engine::setLogToConsole(false);
        engine::FileUtils::getInstance()->setSearchPaths({root, std::string(TEST_FIXTURES_DIR) + "/game_animation/"});
        return root;
    }();
    return folder;
}

inline void loadAndPlay(const char* name, const unsigned char* data, std::size_t size)
{
    const std::string path = scratchFolder() + "anim/" + name;
    std::remove(path.c_str());  // truncating in place would make ext4 flush the file each input
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);

    MigSpriteNode* node = MigSpriteNode::create(name, "test_atlas.plist", "anim/", true, "stand_down", 0.1f);
    if (!node) std::abort();
    for (int i = 0; i < node->getSpriteCount(); ++i) {
        node->runAnimation(i, 1 + static_cast<unsigned>(i % 2), i % 3 == 0);
        for (int step = 0; step < 4; ++step) node->updateAnimation(0.17f);
    }
    MigAnimationCache::getShared()->removeAnimationCache(std::string("anim/") + name);
    engine::AutoreleasePool::shared().drain();
}

} // namespace animfuzz
