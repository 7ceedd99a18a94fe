// What layouts and their labels send to the renderer: clipping panels, digit-strip quads,
// panel backgrounds.
#include "UITestSupport.h"

#include "engine/LabelAtlas.h"
#include "engine/Texture2D.h"
#include "engine/UILayer.h"
#include "engine/UIPanel.h"

using namespace engine;
using uitest::RecordingRenderer;
using uitest::UITest;

// Checks drawing by visiting a node with a RecordingRenderer and comparing the recorded calls with
// positions worked out by hand. Visits start from the identity transform, so recorded quad corners
// are world coordinates with y pointing up. Widgets come either from the Sample layout or from
// direct creation, and no pixels are produced. The same clip rectangle is also checked against
// touch lookup, because what a panel hides must not be hit either.
TEST_F(UITest, ClippingPanelDrawsItsChildrenInsideItsRectangle)
{
    UILayer* layer = UILayer::createWithFile("UI/Sample/Sample.ExportJson");
    ASSERT_NE(layer, nullptr);
    // Only the clipping panel and what it holds.
    UIWidget* panel = layer->getWidgetByName("Panel_list");
    // Visiting the panel alone keeps its siblings' draw calls out of the record, so the exact
    // counts below hold for the panel and its contents.
    RecordingRenderer r;
    panel->visit(r, AffineTransform::identity());

    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0], Rect(100, 50, 200, 100));
    EXPECT_EQ(r.pops, 1);
    ASSERT_EQ(r.calls.size(), 2u);  // background colour, then the button's picture
    // Depth 1 means the call arrived between the panel's push and its pop, so the panel's own
    // background is clipped as well as its child.
    for (const auto& call : r.calls) EXPECT_EQ(call.clipDepth, 1);
    EXPECT_EQ(r.calls[0].texture, nullptr);
    EXPECT_EQ(r.calls[0].quads[0].bl.color, Color4B(20, 30, 40, 128));
    // The background spans the whole panel: 100 + 200 = 300 across and 50 + 100 = 150 up.
    EXPECT_EQ(r.calls[0].quads[0].tr.position, Vec2(300, 150));
    ASSERT_NE(r.calls[1].texture, nullptr);
    // The 40 x 20 picture is centred on world (160, 90), so it runs from 160 - 20 = 140 to 180
    // across and from 90 - 10 = 80 to 100 up.
    EXPECT_EQ(r.calls[1].quads[0].bl.position, Vec2(140, 80));
    EXPECT_EQ(r.calls[1].quads[0].tr.position, Vec2(180, 100));

    // Touches outside the clip do not reach what it hides.
    auto* clipping = dynamic_cast<UIPanel*>(panel);
    ASSERT_NE(clipping, nullptr);
    UIWidget* button = layer->getWidgetByName("Button_deep");
    button->setPosition(Vec2(190, 30));  // world x 280..320: half outside the panel
    // The panel ends at x 300. Both 295 and 305 lie on the button, but only the first is inside
    // the clip.
    EXPECT_EQ(layer->getRootWidget()->findTouchTarget(Vec2(295, 90)), button);
    EXPECT_EQ(layer->getRootWidget()->findTouchTarget(Vec2(305, 90)), nullptr);
    // The same point hits once clipping is off, which shows that the clip refused it and not the
    // button's own bounds.
    clipping->setClippingEnabled(false);
    EXPECT_EQ(layer->getRootWidget()->findTouchTarget(Vec2(305, 90)), button);
}

TEST_F(UITest, LabelAtlasDrawsOneQuadPerGlyphInOneBatch)
{
    LabelAtlas* label = LabelAtlas::create("120", "pic/digits.png", 4, 6, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    // Three glyphs of 4 x 6 give a width of 12.
    EXPECT_EQ(label->getContentSize(), Size(12, 6));
    ASSERT_EQ(label->getGlyphQuads().size(), 3u);
    // '1' is the strip's second glyph: u from 4/48 to 8/48, at x 0..4.
    const Quad& one = label->getGlyphQuads()[0];
    EXPECT_FLOAT_EQ(one.bl.texCoord.x, 4.0f / 48.0f);
    EXPECT_FLOAT_EQ(one.tr.texCoord.x, 8.0f / 48.0f);
    // Texture v runs downwards while positions run upwards, so the top corner has v 0 and the
    // bottom corner v 1.
    EXPECT_FLOAT_EQ(one.tl.texCoord.y, 0.0f);
    EXPECT_FLOAT_EQ(one.bl.texCoord.y, 1.0f);
    EXPECT_EQ(one.tr.position, Vec2(4, 6));
    EXPECT_EQ(label->getGlyphQuads()[2].bl.position, Vec2(8, 0));

    label->setPosition(Vec2(574, 20));
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    RecordingRenderer r;
    label->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].texture, label->getTexture());
    ASSERT_EQ(r.calls[0].quads.size(), 3u);
    // The third glyph covers local x 8..12 and y 0..6, so with the label at (574, 20) its top
    // right corner is (586, 26).
    EXPECT_EQ(r.calls[0].quads[2].tr.position, Vec2(586, 26));
    // Opacity goes into the alpha channel alone; red stays 255 and is not scaled down to 128.
    EXPECT_EQ(r.calls[0].quads[0].bl.color, Color4B(255, 0, 0, 128));

    // A character outside the strip keeps its place and draws nothing.
    label->setString("1x2");
    EXPECT_EQ(label->getString(), "1x2");
    EXPECT_EQ(label->getContentSize(), Size(12, 6));
    ASSERT_EQ(label->getGlyphQuads().size(), 2u);
    // The quad list is shorter than the string here: index 1 holds '2', still at x 8 because the
    // unknown character keeps its 4 units.
    EXPECT_EQ(label->getGlyphQuads()[1].bl.position, Vec2(8, 0));
    label->setString("");
    // An empty string has no width but keeps the glyph height, and the visit below sends no draw
    // call, not even an empty batch.
    EXPECT_EQ(label->getContentSize(), Size(0, 6));
    RecordingRenderer empty;
    label->visit(empty, AffineTransform::identity());
    EXPECT_TRUE(empty.calls.empty());
}

TEST_F(UITest, LabelAtlasWithAMissingStripIsNotCreated)
{
    // The capture has to exist before the label is created, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(LabelAtlas::create("12", "pic/no_such_strip.png", 4, 6, '0'), nullptr);
    EXPECT_TRUE(log.contains("pic/no_such_strip.png"));
}

TEST_F(UITest, HiddenWidgetsAreNotDrawn)
{
    UILayer* layer = UILayer::createWithFile("UI/Sample/Sample.ExportJson");
    ASSERT_NE(layer, nullptr);
    RecordingRenderer all;
    layer->visit(all, AffineTransform::identity());
    layer->getWidgetByName("Panel_list")->setVisible(false);
    RecordingRenderer fewer;
    layer->visit(fewer, AffineTransform::identity());
    // The hidden panel takes two calls with it, its background and the button's picture, though
    // only the panel itself was made invisible. Its clip is not pushed either.
    EXPECT_EQ(fewer.calls.size() + 2, all.calls.size());
    EXPECT_TRUE(fewer.clips.empty());
}

TEST_F(UITest, PanelBackgroundPictureIsStretchedOverItAndWidgetColoursTintTheirLook)
{
    UIPanel* panel = UIPanel::create();
    panel->setPosition(Vec2(10, 20));
    panel->setContentSize(Size(32, 24));
    panel->setBackGroundImage("pic/bar.png", TextureResType::File);  // 16 x 8
    panel->setColor(Color3B(120, 120, 120));
    RecordingRenderer r;
    panel->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.calls.size(), 1u);
    ASSERT_NE(r.calls[0].texture, nullptr);
    EXPECT_EQ(r.calls[0].quads[0].bl.position, Vec2(10, 20));
    // The corner follows the panel's size and not the 16 x 8 picture: 10 + 32 = 42 and 20 + 24 =
    // 44.
    EXPECT_EQ(r.calls[0].quads[0].tr.position, Vec2(42, 44));
    EXPECT_EQ(r.calls[0].quads[0].tr.color, Color4B(120, 120, 120, 255));

    UILayer* layer = UILayer::createWithFile("UI/Sample/Sample.ExportJson");
    ASSERT_NE(layer, nullptr);
    UIWidget* label = layer->getWidgetByName("Label_title");
    UIWidget* button = layer->getWidgetByName("Button_deep");
    label->setColor(Color3B(255, 0, 0));
    button->setColor(Color3B(166, 166, 166));
    button->setOpacity(100);
    // The colour is set on the widget but read from the node that it draws with, which shows that
    // the widget passes it on.
    auto* text = dynamic_cast<RGBAProtocol*>(label->getRenderedNode());
    auto* picture = dynamic_cast<RGBAProtocol*>(button->getRenderedNode());
    ASSERT_TRUE(text && picture);
    EXPECT_EQ(text->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(picture->getColor(), Color3B(166, 166, 166));
    EXPECT_EQ(picture->getOpacity(), 100);
}
