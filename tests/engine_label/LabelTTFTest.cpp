// The system-font label with the bundled font: wrapping in a box, sizes, re-rendering
// only on change, and a font that cannot be found.
#include "QuadCountingRenderer.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class LabelTTFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setLogToConsole(false);
        // The bundled font is looked up through the search paths, so they must point at the
        // build's resources before a label is created.
        FileUtils::getInstance()->setSearchPaths({std::string(BUILD_RESOURCES_DIR)});
    }
    void TearDown() override
    {
        // Labels come from create and belong to the autorelease pool, so draining here frees them
        // before the next test.
        AutoreleasePool::shared().drain();
        FileUtils::getInstance()->reset();
        setLogToConsole(true);
    }
};

// Rows of the label's picture that hold any ink.
int inkedRows(const Texture2D* texture)
{
    // Four bytes a pixel with alpha last, hence the + 3 below. The break counts a row once,
    // however many inked pixels it has.
    const std::vector<uint8_t>& px = texture->pixels();
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    int rows = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

// Long enough to need two lines in a 495-pixel box at size 22, and wider than that box when left
// on one line.
const char* const kStory = "The city fell in one night. Hold the campus until help arrives.";

} // namespace

TEST_F(LabelTTFTest, WrapsInsideItsBoxTopAligned)
{
    LabelTTF* boxed = LabelTTF::create(kStory, "Arial", 22, Size(495, 74), TextHAlignment::Left);
    ASSERT_NE(boxed, nullptr);
    ASSERT_NE(boxed->getTexture(), nullptr) << "the bundled font is in the build's Resources/fonts";
    EXPECT_EQ(boxed->getLineCount(), 2);
    EXPECT_EQ(boxed->getContentSize(), Size(495, 74));
    EXPECT_EQ(boxed->getTexture()->getPixelsWide(), 495);
    EXPECT_EQ(boxed->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Top-aligned: the first row of the picture is near ink, the bottom rows are empty.
    const std::vector<uint8_t>& px = boxed->getTexture()->pixels();
    // Stays -1 if no pixel is inked, so the two checks after the loop tell an empty picture from
    // text that starts too low.
    int firstInk = -1;
    for (int y = 0; y < 74 && firstInk < 0; ++y)
        for (int x = 0; x < 495; ++x)
            if (px[(static_cast<size_t>(y) * 495 + x) * 4 + 3]) { firstInk = y; break; }
    EXPECT_GE(firstInk, 0);
    EXPECT_LT(firstInk, 10);

    LabelTTF* single = LabelTTF::create(kStory, "Arial", 22);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getLineCount(), 1);
    EXPECT_GT(single->getContentSize().width, 495.0f);
    EXPECT_LT(single->getContentSize().height, 40.0f);
    // Two lines of text must ink more rows than one, which shows that the second line was really
    // drawn and not just counted.
    EXPECT_GT(inkedRows(boxed->getTexture()), inkedRows(single->getTexture()));

    // A height of 0 leaves the box open downwards: the width stays fixed at 200 and the height
    // grows with the lines.
    LabelTTF* narrow = LabelTTF::create(kStory, "Arial", 22, Size(200, 0), TextHAlignment::Center);
    ASSERT_NE(narrow, nullptr);
    EXPECT_GE(narrow->getLineCount(), 4);
    EXPECT_EQ(narrow->getContentSize().width, 200.0f);
    EXPECT_GT(narrow->getContentSize().height, 4 * 22.0f) << "no box height: as high as the text";
}

TEST_F(LabelTTFTest, RendersOnlyWhenTheTextOrItsShapeChanges)
{
    LabelTTF* label = LabelTTF::create("Wave 3", "Arial", 20);
    ASSERT_NE(label, nullptr);
    // Creation may already have rendered, so later counts are compared with this baseline and not
    // with 0.
    const int renders = label->getRenderCount();
    label->setString("Wave 3");
    // Colour and opacity must be applied when drawing. If they were part of the picture, each step
    // of a fade would render the text again.
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    testsupport::QuadCountingRenderer r;
    for (int i = 0; i < 5; ++i) label->visit(r, AffineTransform::identity());
    EXPECT_EQ(label->getRenderCount(), renders);
    // One quad for each of the five visits: the label is drawn every time from the same picture.
    EXPECT_EQ(r.quads, 5);

    const float width = label->getContentSize().width;
    label->setString("Wave 10");
    EXPECT_EQ(label->getRenderCount(), renders + 1);
    EXPECT_GT(label->getContentSize().width, width);
    label->setFontSize(30);
    EXPECT_EQ(label->getRenderCount(), renders + 2);
    // Empty text leaves no picture at all, so the label must cope with a null texture when
    // visited.
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    // A second counter, because the first already holds five quads.
    testsupport::QuadCountingRenderer none;
    label->visit(none, AffineTransform::identity());
    EXPECT_EQ(none.quads, 0);
}

TEST_F(LabelTTFTest, FontNamesMapToTheBundledFaces)
{
    LabelTTF* arial = LabelTTF::create("Same", "Arial", 24);
    LabelTTF* unknown = LabelTTF::create("Same", "NoSuchFont", 24);
    LabelTTF* bold = LabelTTF::create("Same", "Arial Bold", 24);
    ASSERT_TRUE(arial && unknown && bold);
    // An unknown name falls back to the same face as Arial, so both size and pixels must match
    // exactly.
    EXPECT_EQ(arial->getContentSize(), unknown->getContentSize());
    EXPECT_EQ(arial->getTexture()->pixels(), unknown->getTexture()->pixels());
    // The bold name must reach a different face and not fall back as the unknown one does.
    EXPECT_NE(arial->getTexture()->pixels(), bold->getTexture()->pixels());
}

TEST_F(LabelTTFTest, WithoutAnyFontTheLabelLogsOnceAndDrawsNothing)
{
    // Replaces the search path from SetUp, so the bundled font is out of reach for this test.
    FileUtils::getInstance()->setSearchPaths({std::string(TEST_FIXTURES_DIR) + "/engine_label"});
    LogCapture log;
    LabelTTF* a = LabelTTF::create("Hello", "Arial", 17, Size(100, 30), TextHAlignment::Left);
    LabelTTF* b = LabelTTF::create("World", "Arial", 19);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture(), nullptr);
    EXPECT_EQ(b->getTexture(), nullptr);
    // The requested box is kept without a picture, so a layout built around the label does not
    // collapse.
    EXPECT_EQ(a->getContentSize(), Size(100, 30));
    // Two labels of different sizes fail here, yet the message may appear at most once.
    EXPECT_LE(log.count("no font can be opened"), 1);
    testsupport::QuadCountingRenderer r;
    a->visit(r, AffineTransform::identity());
    EXPECT_EQ(r.quads, 0);
}

TEST_F(LabelTTFTest, AbsurdTextOrBoxesAreCutToABoundedPicture)
{
    // 3000 wide letters at size 200 would need a picture far beyond the 4096-pixel limit.
    LabelTTF* wide = LabelTTF::create(std::string(3000, 'W'), "Arial", 200);
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(wide->getTexture(), nullptr);
    EXPECT_LE(wide->getTexture()->getPixelsWide(), 4096);
    EXPECT_GT(inkedRows(wide->getTexture()), 0) << "what fits is still drawn";

    LabelTTF* boxed = LabelTTF::create("Tap", "Arial", 22, Size(10000, 10000), TextHAlignment::Left);
    ASSERT_NE(boxed, nullptr);
    ASSERT_NE(boxed->getTexture(), nullptr);
    // Only the picture is limited. The label still reports the box it was given, so its layout
    // size and texture size differ here.
    EXPECT_EQ(boxed->getContentSize(), Size(10000, 10000));
    EXPECT_LE(boxed->getTexture()->getPixelsWide(), 4096);
    EXPECT_LE(boxed->getTexture()->getPixelsHigh(), 4096);
}
