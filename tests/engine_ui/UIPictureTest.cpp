// A layout drawn off screen through the real renderer: a clipping panel cuts its picture
// at its edge, its background fills it, and digit and text labels put ink where they stand.
#include "UITestSupport.h"

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/SdlRenderer.h"
#include "engine/UIImageView.h"
#include "engine/UIPanel.h"

#include <memory>

using namespace engine;
using uitest::UITest;

namespace {

// Holds the pixels read back from an offscreen renderer and answers questions about them in design
// coordinates. The test draws one scene between beginFrame and endFrame, reads the frame into a
// Picture, then samples single points for the panel and counts bright pixels for the labels.
// Sampling relies on the design size matching the pixel size, so that one design point is one
// pixel.
struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Design point (y up) to the pixel's colour.
    Color4B at(int x, int y) const
    {
        // Rows are stored from the top, four bytes to a pixel. In a 160 x 96 frame the point (50,
        // 40) is row 96 - 1 - 40 = 55, so its bytes start at (55 * 160 + 50) * 4 = 35400.
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    }
    // Counts pixels whose three colour channels are all above 128, so white glyphs count while the
    // blue background and the green picture do not. The upper edges are left out: a box 8 wide and
    // 6 high visits 48 pixels.
    int inkIn(const Rect& r) const
    {
        int n = 0;
        for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y)
            for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x) {
                const Color4B c = at(x, y);
                if (c.r > 128 && c.g > 128 && c.b > 128) ++n;
            }
        return n;
    }
};

} // namespace

TEST_F(UITest, ClippedPanelAndLabelsOnScreen)
{
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen(160, 96);
    ASSERT_TRUE(renderer);
    // Equal sizes mean no scaling, which lets the checks below use design points as pixel
    // positions.
    renderer->setDesignSize(Size(160, 96), Size(160, 96));

    Node* root = Node::create();
    UIPanel* panel = UIPanel::create();
    panel->setPosition(Vec2(20, 20));
    panel->setContentSize(Size(60, 40));
    panel->setBackGroundColor(Color3B(0, 0, 255));
    panel->setClippingEnabled(true);
    root->addChild(panel);
    UIImageView* image = UIImageView::create();
    image->loadTexture("pic/bar.png", TextureResType::File);  // 16 x 8 green
    image->setScale(5.0f);                                    // 80 x 40
    image->setPosition(Vec2(60, 20));                         // world x 40..120, y 20..60
    panel->addChild(image);
    LabelAtlas* digits = LabelAtlas::create("88", "pic/digits.png", 4, 6, '0');
    ASSERT_NE(digits, nullptr);
    digits->setPosition(Vec2(100, 70));
    root->addChild(digits);
    LabelTTF* text = LabelTTF::create("Hi", "Arial", 24);
    ASSERT_NE(text, nullptr);
    text->setAnchorPoint(Vec2(0, 0));
    text->setPosition(Vec2(120, 5));
    root->addChild(text);

    renderer->beginFrame(Color4B(0, 0, 0, 255));
    root->visit(*renderer, AffineTransform::identity());
    renderer->endFrame();
    Picture pic;
    ASSERT_TRUE(renderer->readFramePixels(pic.rgba, pic.width, pic.height));
    ASSERT_EQ(pic.width, 160);

    EXPECT_EQ(pic.at(50, 40), Color4B(0, 200, 0, 255)) << "picture inside the panel";
    // The panel covers x 20..80 and the picture starts at 40, so x 30 shows bare background.
    EXPECT_EQ(pic.at(30, 40), Color4B(0, 0, 255, 255)) << "background where the picture is not";
    // The picture reaches x 120 but the panel ends at 80, so x 100 must stay black.
    EXPECT_EQ(pic.at(100, 40), Color4B(0, 0, 0, 255)) << "picture cut at the panel's edge";
    EXPECT_EQ(pic.at(10, 10), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pic.inkIn(Rect(100, 70, 8, 6)), 48) << "the digits fill their glyph boxes";
    EXPECT_GT(pic.inkIn(Rect(120, 5, text->getContentSize().width, text->getContentSize().height)), 20);
    // The strip above the panel and left of the digits must be free of ink, which catches labels
    // drawn in the wrong place.
    EXPECT_EQ(pic.inkIn(Rect(0, 70, 90, 26)), 0);
}
