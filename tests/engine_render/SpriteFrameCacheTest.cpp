// Atlases: reading texture-packer plists (formats 0, 2, 3), rotated and trimmed frames,
// texture identity through the cache, idempotent loads, dropping unused frames and textures.
#include "RenderTestSupport.h"
#include "TempDir.h"

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <filesystem>

using namespace engine;

namespace {

// Loads atlases through the shared sprite frame cache and texture cache and checks what each then
// holds. A property list yields named frames, each pointing at a texture that the texture cache
// keeps once per picture file. Many checks compare pointers, since identity of frames and textures
// is the point, not just equal values. Others compare absolute counts, so a test needs both caches
// empty when it starts. Ownership matters in the clean-up tests: whatever nothing but a cache
// holds may be dropped.
class Atlas : public render_test::RenderTest {
protected:
    SpriteFrameCache& frames() { return *SpriteFrameCache::getInstance(); }
    TextureCache& textures() { return *TextureCache::getInstance(); }
};

} // namespace

TEST_F(Atlas, FramesCarryRectRotationTrimmingAndTheAtlasTexture)
{
    frames().addSpriteFramesWithFile("atlas.plist");
    struct Expected {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The offset runs from the centre of the full picture to the centre of the kept part, y up.
    // The trimmed 8 x 12 part lies at (6, 3) from the top left of 16 x 16, so its centre is (10,
    // 9) against (8, 8): 2 right, 1 down, hence (2, -1). A rotated frame states its upright size,
    // 12 x 8, although it fills 8 x 12 in the atlas.
    const Expected table[] = {
        {"plain.png", Rect(0, 0, 16, 16), false, Vec2(0, 0), Size(16, 16)},
        {"trimmed.png", Rect(16, 0, 8, 12), false, Vec2(2, -1), Size(16, 16)},
        {"rotated.png", Rect(32, 0, 12, 8), true, Vec2(0, 0), Size(12, 8)},
    };
    Texture2D* atlasTexture = textures().textureForKey("atlas.png");
    ASSERT_NE(nullptr, atlasTexture);
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        SpriteFrame* frame = frames().spriteFrameByName(e.name);
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(e.rect, frame->getRect());
        EXPECT_EQ(e.rotated, frame->isRotated());
        EXPECT_EQ(e.offset, frame->getOffset());
        EXPECT_EQ(e.original, frame->getOriginalSize());
        EXPECT_EQ(atlasTexture, frame->getTexture());
    }
}

TEST_F(Atlas, OlderAndNewerPlistFormatsGiveTheSameFrames)
{
    frames().addSpriteFramesWithFile("legacy_format0.plist");
    frames().addSpriteFramesWithFile("format3.plist");
    SpriteFrame* old = frames().spriteFrameByName("old_trimmed.png");
    SpriteFrame* rotated = frames().spriteFrameByName("new_rotated.png");
    ASSERT_NE(nullptr, old);
    ASSERT_NE(nullptr, rotated);
    EXPECT_EQ(Rect(16, 0, 8, 12), old->getRect());
    EXPECT_EQ(Vec2(2, -1), old->getOffset());
    EXPECT_EQ(Size(16, 16), old->getOriginalSize());
    EXPECT_EQ(Rect(32, 0, 12, 8), rotated->getRect());
    EXPECT_TRUE(rotated->isRotated());
    // Both name the same picture file: one texture.
    EXPECT_EQ(old->getTexture(), rotated->getTexture());
}

TEST_F(Atlas, AtlasBatchAndFileSpritesShareOneTextureObject)
{
    frames().addSpriteFramesWithFile("atlas.plist", "atlas.png");
    SpriteBatchNode* batch = SpriteBatchNode::create("atlas.png");
    Sprite* fromFile = Sprite::create(render_test::fixtureDir() + "atlas.png");  // absolute path, same file
    ASSERT_NE(nullptr, batch);
    ASSERT_NE(nullptr, fromFile);
    EXPECT_EQ(29u, batch->getCapacity());
    Texture2D* texture = frames().spriteFrameByName("plain.png")->getTexture();
    EXPECT_EQ(texture, batch->getTexture());
    EXPECT_EQ(texture, fromFile->getTexture());
    // Explicit name, batch name and absolute path must all lead to one cache entry. The count is
    // taken before second.png is loaded, which would make it 2.
    EXPECT_EQ(1, textures().count());
    EXPECT_NE(texture, textures().addImage("second.png"));
}

TEST_F(Atlas, LoadingAnAtlasTwiceChangesNothing)
{
    frames().addSpriteFramesWithFile("atlas.plist");
    SpriteFrame* first = frames().spriteFrameByName("plain.png");
    const int count = frames().count();
    frames().addSpriteFramesWithFile("atlas.plist");
    frames().addSpriteFramesWithFile("atlas.plist", "atlas.png");
    // The same pointer proves the frame was kept, not replaced by an equal one that holders of the
    // old object would not share.
    EXPECT_EQ(first, frames().spriteFrameByName("plain.png"));
    EXPECT_EQ(count, frames().count());
}

TEST_F(Atlas, MissingFramesAreNullAndOnlyTheObserverHearsOfThem)
{
    frames().addSpriteFramesWithFile("atlas.plist");
    std::vector<std::string> missing;
    frames().setMissingFrameObserver([&](const std::string& name) { missing.push_back(name); });
    LogCapture log;
    EXPECT_EQ(nullptr, frames().spriteFrameByName("nothing.png"));
    EXPECT_NE(nullptr, Sprite::createWithSpriteFrameName("plain.png"));
    // A sprite is still created for an unknown frame name, and the observer hears of it. The list
    // below keeps the order of the lookups and leaves out plain.png, which was found.
    EXPECT_NE(nullptr, Sprite::createWithSpriteFrameName("empty_container.png"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ((std::vector<std::string>{"nothing.png", "empty_container.png"}), missing);
}

TEST_F(Atlas, MissingOrDamagedAtlasIsLoggedOnceAndAddsNothing)
{
    LogCapture log;
    frames().addSpriteFramesWithFile("no_such_atlas.plist");
    frames().addSpriteFramesWithFile("atlas.png");  // not a property list
    EXPECT_EQ(0, frames().count());
    EXPECT_EQ(1, log.count("no_such_atlas.plist"));
    EXPECT_EQ(1, log.count("atlas.png"));
}

TEST_F(Atlas, UnusedFramesGoWhileSpritesKeepShowingTheirs)
{
    frames().addSpriteFramesWithFile("atlas.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    sprite->retain();
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName("plain.png");
    animation->retain();
    // Until the drain, the pool's references would make every new object look used. The sprite and
    // the animation survive it through their own retain.
    drain();
    // Copied by value, because the quad is compared again after the frame it came from has left
    // the cache.
    const Quad before = sprite->getLocalQuad();
    Texture2D* texture = sprite->getTexture();

    frames().removeUnusedSpriteFrames();
    // The animation holds plain.png; nothing holds the others (sprites copy their frame).
    EXPECT_NE(nullptr, frames().spriteFrameByName("plain.png"));
    EXPECT_EQ(nullptr, frames().spriteFrameByName("trimmed.png"));
    EXPECT_EQ(nullptr, frames().spriteFrameByName("rotated.png"));

    textures().removeUnusedTextures();
    EXPECT_EQ(texture, textures().textureForKey("atlas.png"));  // still drawn and held
    EXPECT_EQ(before.tr.texCoord, sprite->getLocalQuad().tr.texCoord);
    EXPECT_EQ(Size(16, 16), sprite->getContentSize());

    // A later load of the atlas brings the dropped frames back and keeps the held one.
    SpriteFrame* held = frames().spriteFrameByName("plain.png");
    // Having loaded this atlas before must not turn the call into a no-op: missing frames are
    // added again, while the frame still in the cache keeps its object.
    frames().addSpriteFramesWithFile("atlas.plist");
    EXPECT_EQ(held, frames().spriteFrameByName("plain.png"));
    EXPECT_NE(nullptr, frames().spriteFrameByName("trimmed.png"));

    animation->release();
    sprite->release();
    // Frames go before textures, because frames point at the atlas texture and it counts as unused
    // once they are gone.
    frames().removeUnusedSpriteFrames();
    textures().removeUnusedTextures();
    EXPECT_EQ(0, frames().count());
    EXPECT_EQ(0, textures().count());
    EXPECT_EQ(0, Texture2D::liveCount());  // nothing kept a texture alive
}

TEST_F(Atlas, RemovingAnAtlasRemovesOnlyItsOwnFrames)
{
    frames().addSpriteFramesWithFile("atlas.plist");
    frames().addSpriteFramesWithFile("format3.plist");
    frames().removeSpriteFramesFromFile("atlas.plist");
    EXPECT_EQ(nullptr, frames().spriteFrameByName("plain.png"));
    EXPECT_NE(nullptr, frames().spriteFrameByName("new_rotated.png"));
    // Removal must also clear the loaded mark, so that the load that follows brings the frames
    // back.
    EXPECT_FALSE(frames().isAtlasLoaded("atlas.plist"));
    frames().addSpriteFramesWithFile("atlas.plist");
    EXPECT_NE(nullptr, frames().spriteFrameByName("plain.png"));
}

TEST_F(Atlas, ReloadAfterDeviceResetUploadsFromTheFileAgain)
{
    Texture2D* texture = textures().addImage("atlas.png");
    ASSERT_NE(nullptr, texture);
    SdlRenderer& sdl = render_test::offscreen();
    ASSERT_NE(nullptr, sdl.deviceTexture(texture));
    EXPECT_TRUE(texture->pixels().empty());  // a file-backed texture frees its pixels
    textures().reloadAllTextures();
    // hasDeviceTexture merely asks, while deviceTexture uploads when no copy exists, so the
    // absence has to be checked with the former. As the pixels in memory are gone, the new upload
    // must read the file again.
    EXPECT_FALSE(sdl.hasDeviceTexture(texture));
    ASSERT_NE(nullptr, sdl.deviceTexture(texture));
    EXPECT_TRUE(sdl.hasDeviceTexture(texture));
}

TEST_F(Atlas, ATextureNameThatLeavesTheAssetsIsMissingWithOneLine)
{
    // A fresh asset root holding a copy of the picture; the fixture's own copy lies outside.
    TempDir root;
    std::filesystem::copy_file(render_test::fixtureDir() + "atlas.png", root.path() + "atlas.png");
    FileUtils::getInstance()->setSearchPaths({root.path()});
    const std::string outside = render_test::fixtureDir() + "atlas.png";
    // Computed from the path text alone, so the refs folder need not exist yet. The result is a
    // relative name leading from refs back to the fixture's picture.
    const std::string climbOut =
        std::filesystem::path(outside).lexically_relative(root.path() + "refs").string();
    const std::string plist = FileUtils::getInstance()->getStringFromFile(outside.substr(0, outside.size() - 3) + "plist");
    // Guards the replacement below, which needs this tag to be found and overwrites its 26
    // characters: 8 + 9 + 9.
    ASSERT_NE(plist.find("<string>atlas.png</string>"), std::string::npos);
    struct Case {
        const char* what;
        std::string atlas;    // as the game names it
        std::string texture;  // as the atlas names its texture
        bool loads;
    };
    // Texture names are resolved from the atlas's own folder, refs. One step up reaches the asset
    // root and its copy of the picture; two steps leave the root. Opening the atlas by absolute
    // path must not change the verdict. Each case has its own plist name, so isAtlasLoaded answers
    // for that case alone.
    const Case cases[] = {
        {"absolute", "refs/absolute.plist", outside, false},
        {"climb out", "refs/climb.plist", "../../atlas.png", false},
        {"climb out of an atlas opened by path", root.path() + "refs/climb_by_path.plist", climbOut, false},
        {"climb that stays inside", "refs/inside.plist", "../atlas.png", true},
        {"climb that stays inside, opened by path", root.path() + "refs/inside_by_path.plist", "../atlas.png", true},
    };
    for (const Case& c : cases) {
        std::string text = plist;
        text.replace(text.find("<string>atlas.png</string>"), 26, "<string>" + c.texture + "</string>");
        // The temporary folder writes by relative name, so an absolute atlas path first loses the
        // root in front.
        const std::string file = c.atlas[0] == '/' ? c.atlas.substr(root.path().size()) : c.atlas;
        root.write(file, text);
        LogCapture log;
        frames().addSpriteFramesWithFile(c.atlas);
        EXPECT_EQ(frames().isAtlasLoaded(c.atlas), c.loads) << c.what;
        if (c.loads) {
            EXPECT_TRUE(log.lines().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find(c.atlas), std::string::npos) << c.what;
        EXPECT_NE(log.lines()[0].find(c.texture), std::string::npos) << c.what;
    }
    // The detour through refs/../ has to end at the plain key, or the same picture would be cached
    // under two names.
    EXPECT_EQ(frames().spriteFrameByName("plain.png")->getTexture(), textures().textureForKey("atlas.png"));
}
