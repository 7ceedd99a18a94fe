// Loading layouts into layout layers: the widget tree, lookups by name, the parsed-layout
// cache, the reader's own atlases and its purge, and files that cannot be used.
#include "TempDir.h"
#include "UITestSupport.h"

#include "engine/LabelAtlas.h"
#include "engine/SpriteFrame.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILabel.h"
#include "engine/UILabelAtlas.h"
#include "engine/UILayer.h"
#include "engine/UIPanel.h"

using namespace engine;
using uitest::UITest;

namespace {
// Builds widget trees from layout files and checks them through the same calls a game would use:
// lookup by name, a cast to the concrete widget, then its state. UILayer::createWithFile goes
// through the shared UILayoutReader, which keeps parsed descriptions and a record of the atlases
// it loaded, so several tests watch that shared state before and after a purge. Failures are
// checked by the null result and by the log lines, which must name the file. The fixture's
// teardown purges the reader, so cache counts start from zero in each test.
const char* const kSample = "UI/Sample/Sample.ExportJson";
}

TEST_F(UITest, LoadsTheTreeAndFindsWidgetsByNameAnywhere)
{
    UILayer* layer = UILayer::createWithFile(kSample);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getRootWidget(), nullptr);
    EXPECT_EQ(layer->getRootWidget()->getName(), "root");

    // Three levels down, through a clipping panel and a plain container.
    auto* deep = dynamic_cast<UIButton*>(layer->getWidgetByName("Button_deep"));
    ASSERT_NE(deep, nullptr);
    // A failed cast gives null here, so the assertion above covers both a missing name and a
    // widget of the wrong kind.
    EXPECT_EQ(deep->getTag(), 7);
    EXPECT_EQ(deep->getZOrder(), 2);
    EXPECT_TRUE(deep->isPressedActionEnabled());
    EXPECT_EQ(deep->getContentSize(), Size(40, 20));  // the normal picture's size
    EXPECT_EQ(deep->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Local (20, 10) is the middle of the 40 x 20 button, so its world place comes out as the
    // button's centre whatever containers lie between.
    EXPECT_EQ(deep->convertToWorldSpace(Vec2(20, 10)), Vec2(160, 90));
    // A lookup can start at an inner widget too; going through the group must reach the same
    // object as the search from the layer.
    EXPECT_EQ(layer->getRootWidget()->getChildByName("group")->getChildByName("Button_deep"), deep);

    // The rendered node gives the picture's world place and size.
    Node* rendered = deep->getRenderedNode();
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(rendered->getParent(), deep);
    // A node's position is in its parent's space, so the conversion goes through the parent and
    // not through the node itself.
    EXPECT_EQ(rendered->getParent()->convertToWorldSpace(rendered->getPosition()), Vec2(160, 90));
    EXPECT_EQ(rendered->getContentSize(), Size(40, 20));

    auto* image = dynamic_cast<UIImageView*>(layer->getWidgetByName("ImageView_798"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPosition(), Vec2(120, 440));
    EXPECT_EQ(image->getContentSize(), Size(8, 4));  // cut to its rectangle
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getColor(), Color3B(166, 166, 166));
    // A negative scale is kept as it stands; it mirrors the picture vertically.
    EXPECT_EQ(image->getScaleY(), -1.0f);

    auto* digits = dynamic_cast<UILabelAtlas*>(layer->getWidgetByName("LabelAtlas_801"));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getStringValue(), "120");
    EXPECT_EQ(digits->getContentSize(), Size(12, 6));
    digits->setStringValue("98765");
    // The size follows the text: three digits of width 4 gave 12, five give 20.
    EXPECT_EQ(digits->getContentSize(), Size(20, 6));
    EXPECT_EQ(digits->getLabel()->getString(), "98765");

    auto* label = dynamic_cast<UILabel*>(layer->getWidgetByName("Label_title"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), "Hello");
    // This is the text box given in the layout, not the measured size of the word.
    EXPECT_EQ(label->getContentSize(), Size(200, 60));

    auto* panel = dynamic_cast<UIPanel*>(layer->getWidgetByName("Panel_list"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isClippingEnabled());

    auto* pause = dynamic_cast<UIButton*>(layer->getWidgetByName("Button_799"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_EQ(pause->getContentSize(), Size(40, 40));  // no picture: the layout's size

    EXPECT_EQ(layer->getWidgetByName("no_such_widget"), nullptr);

    // Either kind of label takes text through the base.
    layer->getWidgetByName("LabelAtlas_801")->setText("42");
    layer->getWidgetByName("Label_title")->setText("Bye");
    EXPECT_EQ(digits->getStringValue(), "42");
    EXPECT_EQ(label->getStringValue(), "Bye");

    // Game nodes live among the widgets, and widgets below them are still found and hit.
    Node* host = Node::create();
    // The panel's corner is at world (100, 50), so the host lands at (700, 350), far outside the
    // panel's rectangle of x 100..300 and y 50..150.
    host->setPosition(Vec2(600, 300));
    UIButton* added = UIButton::create();
    added->setName("Button_added");
    added->setContentSize(Size(10, 10));
    // The host is a plain node and not a widget, so both the name search and the touch search have
    // to pass through it to reach the button.
    host->addChild(added);
    panel->addChild(host);
    EXPECT_EQ(layer->getWidgetByName("Button_added"), added);
    EXPECT_EQ(layer->getRootWidget()->findTouchTarget(Vec2(700, 350)), nullptr) << "clipped by Panel_list";
    panel->setClippingEnabled(false);
    // With clipping off the same point finds the button, so the earlier miss came from the panel's
    // clip and not from the plain node in between.
    EXPECT_EQ(layer->getRootWidget()->findTouchTarget(Vec2(700, 350)), added);
}

TEST_F(UITest, ParsesEachFileOnceAndBuildsIndependentTrees)
{
    UILayoutReader* reader = UILayoutReader::getInstance();
    auto first = reader->descriptionForFile(kSample);
    ASSERT_TRUE(first);
    // The second request gives back the cached description; together with the count of 1 it shows
    // that no second entry was made.
    EXPECT_EQ(reader->descriptionForFile(kSample), first);
    EXPECT_EQ(reader->cachedLayoutCount(), 1);

    std::vector<UILayer*> rows;
    for (int i = 0; i < 60; ++i) {
        UILayer* row = UILayer::createWithFile(kSample);
        ASSERT_NE(row, nullptr);
        // Each row gets its own tag. If rows shared widgets, the last write would win and row 0
        // would report 59 instead of 0.
        row->getWidgetByName("LabelAtlas_801")->setTag(i);
        rows.push_back(row);
    }
    EXPECT_EQ(reader->cachedLayoutCount(), 1);
    EXPECT_EQ(rows[0]->getWidgetByName("LabelAtlas_801")->getTag(), 0);
    EXPECT_EQ(rows[59]->getWidgetByName("LabelAtlas_801")->getTag(), 59);
}

TEST_F(UITest, UnusableFilesLogOneLineNamingTheFileAndGiveNothing)
{
    const char* const files[] = {"UI/Missing/Missing.ExportJson", "UI/Broken/Broken.ExportJson",
                                 "UI/Absurd/Absurd.ExportJson"};
    for (const char* file : files) {
        // A new capture for each file starts the count at zero, so a line about one file cannot be
        // counted for another.
        LogCapture log;
        EXPECT_EQ(UILayer::createWithFile(file), nullptr) << file;
        EXPECT_EQ(log.count(file), 1) << file;
    }
    LogCapture log;
    // The loop already had this file refused once. Asking again must log the reason again, so a
    // refusal is not kept silently as a result.
    UILayoutReader::getInstance()->descriptionForFile("UI/Absurd/Absurd.ExportJson");
    EXPECT_TRUE(log.contains("root.children[0].size")) << "the refusal names the field";
}

TEST_F(UITest, PurgeDropsTheAtlasesTheReaderLoadedItselfAndTheParsedLayouts)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    UILayoutReader* reader = UILayoutReader::getInstance();
    UILayer* layer = UILayer::createWithFile("UI/AtlasSample/AtlasSample.ExportJson");
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(frames->spriteFrameByName("sample_a.png"), nullptr);
    // Building the layout loaded its atlas as a side effect, and the reader noted the plist as its
    // own. That note decides what a purge may remove.
    EXPECT_EQ(reader->ownAtlases().count("UI/AtlasSample/atlas.plist"), 1u);
    auto* image = dynamic_cast<UIImageView*>(layer->getWidgetByName("Image_a"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), Size(8, 8));

    // Purging drops the frames of the noted atlases, the parsed layouts and the notes themselves,
    // while the layer built above is still in use.
    reader->purge();
    EXPECT_EQ(frames->spriteFrameByName("sample_a.png"), nullptr);
    EXPECT_EQ(reader->cachedLayoutCount(), 0);
    EXPECT_TRUE(reader->ownAtlases().empty());
    // Widgets built before keep their pictures.
    EXPECT_EQ(image->getContentSize(), Size(8, 8));

    // An atlas the game loaded itself is not the reader's to drop.
    frames->addSpriteFramesWithFile("UI/AtlasSample/atlas.plist");
    ASSERT_NE(UILayer::createWithFile("UI/AtlasSample/AtlasSample.ExportJson"), nullptr);
    EXPECT_TRUE(reader->ownAtlases().empty());
    reader->purge();
    EXPECT_NE(frames->spriteFrameByName("sample_b.png"), nullptr);
}

TEST_F(UITest, FileNamesThatLeaveTheAssetsAreMissingWithOneLineEach)
{
    // A layout in a fresh asset root naming files by absolute paths and by climbs; the
    // absolute ones exist, so only the rule keeps them out.
    TempDir root;
    FileUtils* files = FileUtils::getInstance();
    // The fixture directory stays on the search path, so the plain relative name of a picture
    // resolves while the absolute path to the same file is refused.
    files->setSearchPaths({root.path(), std::string(TEST_FIXTURES_DIR) + "/engine_ui", std::string(BUILD_RESOURCES_DIR)});
    const std::string fixtures = std::string(TEST_FIXTURES_DIR) + "/engine_ui/";
    const std::string layoutFile = "UI/Refs/Refs.ExportJson";
    // Five names break the rule: the atlas, the absolute picture, the climbing button picture, the
    // digit strip and the font. The "inside" picture also contains a parent step, but it resolves
    // to pic/bar.png without leaving the root, so it must load.
    root.write(layoutFile, R"({
  "atlases": [")" + fixtures + R"(UI/AtlasSample/atlas.plist"],
  "root": { "kind": "Widget", "name": "root", "children": [
    { "kind": "ImageView", "name": "absolute", "image": { "file": ")" + fixtures + R"(pic/bar.png" } },
    { "kind": "ImageView", "name": "inside", "image": { "file": "pic/../pic/./bar.png" } },
    { "kind": "Button", "name": "climb", "normal": { "file": "../pic/btn.png" } },
    { "kind": "LabelAtlas", "name": "digits", "charMap": ")" + fixtures + R"(pic/digits.png",
      "glyphSize": [4, 6], "text": "12" },
    { "kind": "Label", "name": "text", "text": "Hi", "font": "/usr/share/fonts/any.ttf" }
  ] }
})");
    LogCapture log;
    UILayer* layer = UILayer::createWithFile(layoutFile);
    // Bad references cost the widgets their pictures, not the layout its existence; the layer is
    // still built.
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(log.lines().size(), 5u);
    // Each of the five lines also names the layout, so a reader of the log knows which file to
    // correct.
    EXPECT_EQ(log.count(layoutFile), 5);
    for (const char* name : {"UI/AtlasSample/atlas.plist", "pic/bar.png", "../pic/btn.png", "pic/digits.png", "any.ttf"})
        EXPECT_EQ(log.count(name), 1) << name;

    UIImageView* reference = UIImageView::create();
    reference->loadTexture("pic/bar.png", TextureResType::File);
    // The roundabout name must give the same size as the plain one, which a picture that failed to
    // load would not.
    EXPECT_EQ(layer->getWidgetByName("inside")->getContentSize(), reference->getContentSize());
    EXPECT_EQ(layer->getWidgetByName("absolute")->getContentSize(), Size());
    EXPECT_EQ(layer->getWidgetByName("climb")->getContentSize(), Size());
    // Two characters of 4 x 6 still measure 8 x 6, because the size comes from the text and the
    // glyph size and not from the strip.
    EXPECT_EQ(layer->getWidgetByName("digits")->getContentSize(), Size(8, 6));  // no strip, its place kept
    EXPECT_EQ(SpriteFrameCache::getInstance()->spriteFrameByName("sample_a.png"), nullptr);
    EXPECT_TRUE(UILayoutReader::getInstance()->ownAtlases().empty());
    // Runs a frame to drain the autoreleased widgets while the temporary directory still exists.
    frame();
}
