// The texture an animation's atlas names is a name found inside an asset file: one that
// leaves the assets leaves the node without a batch (one line, from the frame cache).
#include "AnimationTestSupport.h"

#include "engine/SpriteBatchNode.h"

using namespace animtest;

namespace {

class AnimationAtlasNames : public AnimationTest {};

TEST_F(AnimationAtlasNames, ATextureNameThatLeavesTheAssetsGivesNoBatch)
{
    writeAnimation("names.dat", animation({clip("stand", {frame(1)})}));
    const std::string plist =
        engine::FileUtils::getInstance()->getStringFromFile(kFixtures + "anim/test_atlas.plist");
    const std::string original = "<string>test_atlas.png</string>";
    ASSERT_NE(plist.find(original), std::string::npos);
    struct Case {
        const char* atlas;
        std::string texture;
        const char* expected;  // the node's texture name
    };
    const Case cases[] = {
        {"absolute.plist", kFixtures + "anim/test_atlas.png", ""},
        {"climb.plist", "../../pic/test_atlas.png", ""},
        {"inside.plist", "../anim/test_atlas.png", "anim/test_atlas.png"},
    };
    for (const Case& c : cases) {
        std::string text = plist;
        text.replace(text.find(original), original.size(), "<string>" + c.texture + "</string>");
        writeBytes(c.atlas, text);
        engine::LogCapture log;
        MigSpriteNode* n = MigSpriteNode::create("names.dat", c.atlas, "anim/", true, nullptr, 0.1f);
        ASSERT_NE(n, nullptr) << c.atlas;
        EXPECT_EQ(n->getTextureName(), c.expected) << c.atlas;
        const bool batched = dynamic_cast<engine::SpriteBatchNode*>(n->getDrawNode()) != nullptr;
        EXPECT_EQ(batched, *c.expected != '\0') << c.atlas;
        if (!*c.expected) EXPECT_EQ(log.count(c.texture), 1) << c.atlas;
        MigAnimationCache::purgeAll();
    }
}

} // namespace
