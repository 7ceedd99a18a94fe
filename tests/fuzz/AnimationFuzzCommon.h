// Shared body of the animation fuzz targets: the input becomes anim/<name> in a scratch
// folder, a node is built from it with the hero's atlas, every clip is played, and the
// template is dropped again so the next input is read afresh.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigSpriteNode.h"

namespace animfuzz {

inline const std::string& scratchFolder()
{
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/anim_fuzz_" + std::to_string(getpid()) + "/";
        std::string command = "mkdir -p '" + root + "anim'";
        if (std::system(command.c_str()) != 0) std::abort();
        engine::setLogToConsole(false);
        engine::FileUtils::getInstance()->setSearchPaths({root, std::string(BUILD_RESOURCES_DIR) + "/"});
        return root;
    }();
    return folder;
}

inline void loadAndPlay(const char* name, const unsigned char* data, std::size_t size)
{
    const std::string path = scratchFolder() + "anim/" + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);

    MigSpriteNode* node = MigSpriteNode::create(name, "hero0.plist", "anim/", true, "stand_down", 0.1f);
    if (!node) std::abort();
    for (int i = 0; i < node->getSpriteCount(); ++i) {
        node->runAnimation(i, 1 + static_cast<unsigned>(i % 2), i % 3 == 0);
        for (int step = 0; step < 4; ++step) node->updateAnimation(0.17f);
    }
    MigAnimationCache::getShared()->removeAnimationCache(std::string("anim/") + name);
    engine::AutoreleasePool::shared().drain();
}

} // namespace animfuzz
