// Colour and opacity of RGBA nodes: own values, displayed values and cascading.
#include "SceneTestSupport.h"

#include "engine/NodeRGBA.h"

using engine::Color3B;
using engine::NodeRGBA;
using scenetest::SceneTest;

namespace {

class ColorCascade : public SceneTest {};

} // namespace

TEST_F(ColorCascade, OffByDefaultSoAContainerFadeChangesNothingBelowIt)
{
    NodeRGBA* dialog = NodeRGBA::create();
    NodeRGBA* panel = NodeRGBA::create();
    dialog->addChild(panel);
    EXPECT_FALSE(dialog->isCascadeOpacityEnabled());
    EXPECT_FALSE(dialog->isCascadeColorEnabled());
    // The new opacity shows on the dialog itself, while the panel keeps its full 255 because
    // nothing is passed down.
    dialog->setOpacity(0);
    dialog->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(dialog->getDisplayedOpacity(), 0);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255);
    EXPECT_EQ(panel->getDisplayedColor(), Color3B::white());
    // Found through the interface, as fades and tints find it.
    engine::Node* asNode = panel;
    // The pointer's static type is the plain node, so the cast has to find the interface at run
    // time, without the caller knowing the concrete class.
    EXPECT_NE(dynamic_cast<engine::RGBAProtocol*>(asNode), nullptr);
}

TEST_F(ColorCascade, WhenOnDisplayedValuesMultiplyDownTheTree)
{
    NodeRGBA* root = NodeRGBA::create();
    NodeRGBA* middle = NodeRGBA::create();
    NodeRGBA* leaf = NodeRGBA::create();
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    // Only opacity is switched on here, so the middle node passes its opacity on but stops the
    // root's colour.
    middle->setCascadeOpacityEnabled(true);
    root->addChild(middle);
    middle->addChild(leaf);

    root->setOpacity(128);
    middle->setOpacity(128);
    // Whole-number division gives 16384 / 255 = 64. The leaf's own 255 leaves that unchanged, so
    // it shows 64 as well, while its own value stays 255.
    EXPECT_EQ(middle->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(leaf->getOpacity(), 255);

    root->setColor(Color3B(255, 0, 100));
    EXPECT_EQ(middle->getDisplayedColor(), Color3B(255, 0, 100));
    EXPECT_EQ(leaf->getDisplayedColor(), Color3B::white());  // the middle does not cascade colour

    // A child added later takes the cascading parent's values at once.
    NodeRGBA* late = NodeRGBA::create();
    root->addChild(late);
    // No setter runs after the node is added, so adding it must itself work out the displayed
    // values: 255 * 128 / 255 = 128.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 100));
}

TEST_F(ColorCascade, OpacityModifiesRgbPremultipliesTheDrawColour)
{
    NodeRGBA* node = NodeRGBA::create();
    node->setColor(Color3B(200, 100, 50));
    node->setOpacity(51);
    EXPECT_EQ(node->getDrawColor(), engine::Color4B(200, 100, 50, 51));
    node->setOpacityModifyRGB(true);
    // An opacity of 51 is a fifth of 255, so 200, 100 and 50 become exactly 40, 20 and 10. The
    // alpha itself is not scaled.
    EXPECT_EQ(node->getDrawColor(), engine::Color4B(40, 20, 10, 51));
}
