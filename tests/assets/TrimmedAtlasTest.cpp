// The atlas packer's trimming against the engine's frame reader: a picture stored without
// its transparent border draws the same pixels at the same place as the whole picture, and
// the tools' reader gives back where the kept part sat.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "atlaspack/Atlas.h"
#include "atlaspack/AtlasReader.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// 12 x 10: a 4 x 3 block with a faint pixel left of it, nothing else; and a picture with
// nothing in it at all.
cairo_surface_t* bordered()
{
    // Cairo clears a new image surface to transparent, so whatever is not painted below is border
    // that trimming may drop.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 10);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 6, 3, 4, 3);
    cairo_set_source_rgba(cr, 0.9, 0.2, 0.1, 1);
    cairo_fill(cr);
    // The faint pixel at (3, 5) widens the part to keep. The block spans x 6 to 9 and y 3 to 5, so
    // with this pixel the kept box starts at (3, 3) and is 7 x 3. A packer that dropped faint
    // pixels would keep only 4 x 3.
    cairo_rectangle(cr, 3, 5, 1, 1);
    cairo_set_source_rgba(cr, 0.1, 0.3, 0.9, 0.4);
    cairo_fill(cr);
    cairo_destroy(cr);
    // The caller owns the surface and must destroy it.
    return s;
}

// Packs the same two pictures twice into a temporary folder, as whole.plist without trimming and
// trimmed.plist with it, so each test can compare the two. The engine's file search is pointed at
// that folder, which lets the sprite test load the sheets by bare name.
class TrimmedAtlas : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        folder_ = testsupport::makeTempFolder("trim");
        cairo_surface_t* picture = bordered();
        cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 4);
        for (bool trim : {false, true}) {
            atlaspack::Atlas atlas;
            atlas.add("part.png", picture);
            atlas.add("empty.png", empty);
            atlaspack::PackOptions options;
            options.trim = trim;
            ASSERT_TRUE(atlas.write(folder_, trim ? "trimmed" : "whole", atlaspack::TextureFormat::Png, options));
        }
        // The surfaces are shared by both atlases, so they are released only after the second one
        // is written.
        cairo_surface_destroy(picture);
        cairo_surface_destroy(empty);
        // The reset comes before the new path is added, so that search paths left by earlier tests
        // cannot supply another file of the same name.
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(folder_);
    }
    void TearDown() override
    {
        // The pool is drained before the caches are destroyed, so autoreleased sprites are let go
        // while the frames and textures they use still have their caches.
        engine::AutoreleasePool::shared().drain();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::getInstance()->reset();
        (void)std::system(("rm -rf '" + folder_ + "'").c_str());
        engine::setLogToConsole(true);
    }
    std::string folder_;
};

TEST_F(TrimmedAtlas, ToolsReadWhereTheKeptPartSat)
{
    const atlaspack::AtlasInfo whole = atlaspack::readAtlasPlist(folder_ + "whole.plist");
    const atlaspack::AtlasInfo trimmed = atlaspack::readAtlasPlist(folder_ + "trimmed.plist");
    ASSERT_TRUE(whole.ok && trimmed.ok);
    ASSERT_EQ(trimmed.frames.size(), 2u);
    // Expected kept size, its offset in the source picture, and the source size. Trimming keeps a
    // 1 x 1 rectangle of the fully transparent picture rather than nothing, and the source size
    // stays the same in both sheets.
    const struct {
        int w, h, trimX, trimY, sourceW, sourceH;
    } wholeWant[] = {{5, 4, 0, 0, 5, 4}, {12, 10, 0, 0, 12, 10}},
      trimmedWant[] = {{1, 1, 0, 0, 5, 4}, {7, 3, 3, 3, 12, 10}};  // empty.png, part.png (sorted)
    for (int i = 0; i < 2; ++i) {
        // Both sheets are checked at the same index, which relies on frames being listed in name
        // order: empty.png first, then part.png.
        for (const auto& [info, want] : {std::make_pair(&whole, wholeWant[i]), std::make_pair(&trimmed, trimmedWant[i])}) {
            const atlaspack::FrameEntry& f = info->frames[static_cast<size_t>(i)];
            EXPECT_EQ(f.rect.w, want.w) << f.name;
            EXPECT_EQ(f.rect.h, want.h) << f.name;
            EXPECT_EQ(f.trimX, want.trimX) << f.name;
            EXPECT_EQ(f.trimY, want.trimY) << f.name;
            EXPECT_EQ(f.sourceWidth, want.sourceW) << f.name;
            EXPECT_EQ(f.sourceHeight, want.sourceH) << f.name;
        }
    }
}

TEST_F(TrimmedAtlas, SpritesOfTrimmedFramesDrawTheSamePixels)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(40, 30);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<uint8_t> pictures[2];
    for (int pass = 0; pass < 2; ++pass) {
        // Both sheets use the same frame names, so the first sheet's frames have to go before the
        // second is loaded; otherwise the second pass could draw the whole pictures again.
        frames->removeSpriteFrames();
        frames->addSpriteFramesWithFile(pass == 0 ? "whole.plist" : "trimmed.plist");
        engine::Sprite* part = engine::Sprite::createWithSpriteFrameName("part.png");
        engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("empty.png");
        ASSERT_NE(part, nullptr);
        ASSERT_NE(empty, nullptr);
        // The node keeps the picture's own size whatever the sheet holds.
        EXPECT_EQ(part->getContentSize().width, 12);
        EXPECT_EQ(part->getContentSize().height, 10);
        part->setPosition(engine::Vec2(14, 11));
        empty->setPosition(engine::Vec2(30, 20));
        // The red value 30 of this background is what the count at the end of the test compares
        // with.
        renderer->beginFrame(engine::Color4B(30, 60, 40, 255));
        part->visit(*renderer, engine::AffineTransform::identity());
        empty->visit(*renderer, engine::AffineTransform::identity());
        renderer->endFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readFramePixels(pictures[pass], w, h));
        // Drained only after the pixels are read, since the sprites come from the create calls
        // without an owner here. It also leaves no sprite of this pass alive when the next one
        // replaces the frames.
        engine::AutoreleasePool::shared().drain();
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
    // And the block did show (not two empty frames).
    int changed = 0;
    // Looks at the first byte of each four-byte pixel, the red one. The block's red of 0.9 comes
    // out near 230 instead of 30, so its 4 x 3 pixels alone reach the 12 required below; the empty
    // picture adds none.
    for (size_t i = 0; i + 3 < pictures[0].size(); i += 4) changed += pictures[0][i] != 30;
    EXPECT_GE(changed, 4 * 3);
}

} // namespace
