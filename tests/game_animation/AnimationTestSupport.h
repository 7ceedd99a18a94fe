// Shared helpers of the animation tests: a clean engine and template cache per test, a
// scratch asset folder searched before the fixtures, and writers of small animation files
// in both forms through the shared format definitions.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "extension/animation/KeyFrameEvent.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigAnimationFormat.h"
#include "extension/animation/MigAnimationLoader.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSprite.h"
#include "extension/animation/MigSpriteNode.h"

namespace animtest {

// Builds small animation records in memory, writes them out as files, loads them into nodes and
// checks what those nodes report and draw. The record helpers nest: modules go into frames, frames
// into clips and clips into one animation, which `writeAnimation` turns into a file that `node`
// then loads by the same name. The fixture resets state that the whole process shares, such as the
// director, the template cache and the search paths, so pointers taken from a node belong to one
// test. `RecordingHandler` keeps the events of a playing node, and the drawing helpers compare its
// child sprites with the frame's modules.
const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/game_animation/";
constexpr const char* kAtlas = "test_atlas.plist";  // frames m40x20, m10x10, m30x12

inline migformat::ModuleRecord module(const char* name, int x, int y, int flip = 0, int rotate = 0)
{
    migformat::ModuleRecord m;
    m.name = name;
    m.x = x;
    m.y = y;
    m.flip = flip;
    m.rotate = rotate;
    return m;
}

inline migformat::FrameRecord frame(int duration, int flag = 0, std::vector<migformat::ModuleRecord> modules = {})
{
    migformat::FrameRecord f;
    f.duration = duration;
    f.flag = flag;
    f.modules = std::move(modules);
    // The two rectangles are the same in every frame built here, so a loading test can compare
    // them with known values without setting them.
    f.red = {1, 2, 3, 4};
    f.green = {-5, -10, 10, 10};
    return f;
}

inline migformat::ClipRecord clip(const char* name, std::vector<migformat::FrameRecord> frames)
{
    migformat::ClipRecord c;
    c.name = name;
    c.frames = std::move(frames);
    return c;
}

inline migformat::AnimationRecord animation(std::vector<migformat::ClipRecord> clips)
{
    migformat::AnimationRecord a;
    a.header = migformat::kDatHeader;
    a.name = "test";
    a.clips = std::move(clips);
    return a;
}

// A clean director, template cache, frame registry and search paths for every test.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        // Cleared here as well as in `TearDown`, so state left by a test outside this fixture does
        // not reach this one.
        engine::Director::purge();
        MigAnimationCache::purgeAll();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = testsupport::makeTempFolder(std::string("anim-") + info->test_suite_name() + "-" + info->name());
        std::string command = "mkdir -p '" + scratch_ + "anim'";
        // A fatal failure in `SetUp` makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_EQ(std::system(command.c_str()), 0);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setSearchPaths({scratch_, kFixtures, std::string(BUILD_RESOURCES_DIR) + "/"});
    }
    void TearDown() override
    {
        // The director is purged first and the pool drained next, so nodes held by either are let
        // go before the template cache is emptied.
        engine::Director::purge();
        engine::AutoreleasePool::shared().drain();
        MigAnimationCache::purgeAll();
        engine::FileUtils::getInstance()->reset();
    }

    // Writes anim/<name> into the scratch folder, .dat or .xml by the name's ending.
    void writeAnimation(const std::string& name, migformat::AnimationRecord record)
    {
        std::string path = scratch_ + "anim/" + name;
        // The name needs at least one character before the ending: "a.xml" is written as text,
        // while a bare ".xml" has four characters and takes the binary path like any other name.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) {
            writeBytes(name, migformat::toXml(record));
            return;
        }
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        migformat::DatWriter writer(out);
        migformat::transferAnimation(writer, record);
        // Closing comes before the check because `ASSERT_TRUE` returns at once on failure and
        // would leave the file open.
        std::fclose(out);
        ASSERT_TRUE(writer.ok());
    }
    void writeBytes(const std::string& name, const std::string& bytes)
    {
        FILE* out = std::fopen((scratch_ + "anim/" + name).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        // Empty input still gives a file of zero bytes, since opening with "wb" creates or
        // truncates it.
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    // Lowest byte first: 300 is 0x012C and becomes 2C 01 00 00, and -1 becomes four FF bytes. The
    // cast to unsigned keeps the shifts free of the sign.
    static std::string int32(int32_t v)
    {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
        return s;
    }
    // A byte count followed by the characters, with no terminator: "ab" gives 02 00 00 00 61 62.
    static std::string text(const std::string& s) { return int32(static_cast<int32_t>(s.size())) + s; }

    MigSpriteNode* node(const char* file, const char* defaultName = nullptr, float delay = 0.1f,
                        const char* atlas = kAtlas)
    {
        return MigSpriteNode::create(file, atlas, "anim/", true, defaultName, delay);
    }

    std::string scratch_;
};

// Records what a node reports.
struct RecordingHandler : KeyFrameEventProtocol {
    struct KeyFrame {
        KeyFrameEventParameter parameter;
        MigFrame* frame;
    };
    void KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter& parameter) override
    {
        // The frame is read during the call and stored before `onKeyFrame` runs, so a callback
        // that moves the node on does not change which frame was recorded.
        keyFrames.push_back({parameter, node->getCurrentFrame()});
        if (onKeyFrame) onKeyFrame(node);
    }
    void animationDone(MigSpriteNode* node) override
    {
        ++done;
        // Taken inside the callback, because the node may show another clip by the time the test
        // looks. The pointers are borrowed, not retained.
        clipAtDone = node->getCurrentSprite();
        frameAtDone = node->getCurrentFrame();
    }
    std::vector<KeyFrame> keyFrames;
    int done = 0;
    MigSprite* clipAtDone = nullptr;
    MigFrame* frameAtDone = nullptr;
    std::function<void(MigSpriteNode*)> onKeyFrame;
};

// The module sprites a node draws now, in drawing order.
inline std::vector<engine::Sprite*> drawnSprites(MigSpriteNode* n)
{
    std::vector<engine::Sprite*> sprites;
    // A child that is not a sprite stays in the list as null, so its position still matches the
    // drawing order and `expectDrawsFrame` can fail on it.
    for (engine::Node* child : n->getDrawNode()->getChildren()) sprites.push_back(dynamic_cast<engine::Sprite*>(child));
    return sprites;
}

// The node draws exactly the images of `frame`, each where the frame places it.
inline void expectDrawsFrame(MigSpriteNode* n, MigFrame* frame)
{
    const std::vector<MigModule>& modules = frame->getModules();
    std::vector<engine::Sprite*> sprites = drawnSprites(n);
    // Equal sizes must hold before the loop, which indexes both lists with one counter. A failed
    // assertion leaves this helper, not the test that called it.
    ASSERT_EQ(sprites.size(), modules.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        ASSERT_NE(sprites[i], nullptr);
        EXPECT_TRUE(sprites[i]->isFrameDisplayed(modules[i].image)) << "module " << i;
        EXPECT_EQ(sprites[i]->getPosition(), modules[i].position) << "module " << i;
        EXPECT_EQ(sprites[i]->getRotation(), modules[i].rotation) << "module " << i;
    }
}

// Finds the frame by pointer, not by content. The result is -1 when no clip is current or the
// current frame is not in that clip.
inline int frameIndex(MigSpriteNode* n)
{
    if (!n->getCurrentSprite()) return -1;
    const auto& frames = n->getCurrentSprite()->getAllFrames();
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i] == n->getCurrentFrame()) return static_cast<int>(i);
    return -1;
}

} // namespace animtest
