// Touches through the real dispatcher: layout buttons, hidden and disabled widgets, the
// press zoom, modal layouts, and the layout layer's place among the game's handlers.
#include "UITestSupport.h"

#include "engine/UIButton.h"
#include "engine/UILayer.h"

using namespace engine;
using uitest::CatchAllLayer;
using uitest::UITest;

namespace {

const char* const kSample = "UI/Sample/Sample.ExportJson";
constexpr float kDeepX = 160, kDeepY = 90;  // world centre of "Button_deep"

// Records what one widget reports. Both listeners capture this object by address, so a Recorder
// must stay in place for as long as the widget can still be touched.
struct Recorder {
    int released = 0;
    std::vector<TouchEventType> events;
    void attach(UIWidget* w)
    {
        // The widget is captured as well, so a listener that is handed a different sender fails
        // here rather than only upsetting a count.
        w->addReleaseListener([this, w](UIWidget* sender) {
            EXPECT_EQ(sender, w);
            ++released;
        });
        w->addTouchEventListener([this](UIWidget*, TouchEventType type) { events.push_back(type); });
    }
};

// Puts a layer that takes whatever reaches it among the handlers and returns it so the test can
// read its began count. Lower priorities are asked first: with 3 or 10 it sees what a layout lets
// pass, with -99 it gets the touch before the layout. The scene owns it.
CatchAllLayer* addCatchAll(Scene* scene, int priority)
{
    CatchAllLayer* below = CatchAllLayer::create();
    below->setTouchPriority(priority);
    below->setTouchEnabled(true);
    scene->addChild(below);
    return below;
}

} // namespace

// The second half reuses the same button and Recorder, so it also shows that a finished touch
// leaves nothing behind that would disturb the next one.
TEST_F(UITest, ReleaseInsideFiresTheReleaseListenerAndReleaseOutsideCancels)
{
    UILayer* layer = UILayer::createWithFile(kSample);
    ASSERT_NE(layer, nullptr);
    scene_->addChild(layer);
    Recorder rec;
    UIWidget* button = layer->getWidgetByName("Button_deep");
    rec.attach(button);

    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    EXPECT_TRUE(button->isHighlighted());
    // Five units sideways is still inside the button, so the press goes on and the end counts as a
    // release.
    touch(1, TouchPhase::Moved, kDeepX + 5, kDeepY);
    touch(1, TouchPhase::Ended, kDeepX + 5, kDeepY);
    EXPECT_EQ(rec.released, 1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(rec.events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved,
                                                       TouchEventType::Ended}));

    // Only the event list is cleared. The release count stays at 1, which is what the check after
    // the cancelled touch compares with.
    rec.events.clear();
    touch(2, TouchPhase::Began, kDeepX, kDeepY);
    // Dragging off the button takes the highlight away at once, before the finger lifts. The touch
    // stays claimed by the layout until its end arrives.
    touch(2, TouchPhase::Moved, 500, 400);
    EXPECT_FALSE(button->isHighlighted());
    touch(2, TouchPhase::Ended, 500, 400);
    EXPECT_EQ(rec.released, 1);
    EXPECT_EQ(rec.events.back(), TouchEventType::Canceled);
    EXPECT_EQ(layer->claimedTouchCount(), 0);
}

// A tap is taken only when the button is both enabled and touch enabled, and visibility plays no
// part. Each case is checked from both sides: either the button releases once and the layer behind
// sees nothing, or the other way round.
TEST_F(UITest, HiddenButtonsTakeTapsWhileDisabledOrUntouchableOnesPassThem)
{
    struct Case {
        bool visible, enabled, touchEnabled;
        bool takesTap;
    };
    const Case cases[] = {
        {true, true, true, true},
        {false, true, true, true},  // hidden but enabled: still pressable
        {true, false, true, false},
        {true, true, false, false},
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        UILayer* layer = UILayer::createWithFile(kSample);
        ASSERT_NE(layer, nullptr);
        // Added to the scene before the layout, yet asked after it, because the priority of 10
        // decides.
        CatchAllLayer* below = addCatchAll(scene_, 10);
        scene_->addChild(layer);
        UIWidget* button = layer->getWidgetByName("Button_deep");
        button->setVisible(c.visible);
        button->setEnabled(c.enabled);
        button->setTouchEnabled(c.touchEnabled);
        Recorder rec;
        rec.attach(button);

        tap(kDeepX, kDeepY);
        EXPECT_EQ(rec.released, c.takesTap ? 1 : 0) << c.visible << c.enabled << c.touchEnabled;
        EXPECT_EQ(below->began, c.takesTap ? 0 : 1) << "a touch no widget takes goes on";
        // Both layers go before the next case. A layout left in the scene would still have a
        // pressable button at the same point and could take the next tap.
        layer->removeFromParentAndCleanup(true);
        below->removeFromParentAndCleanup(true);
    }
}

// The zoom is applied to the picture node inside the button and not to the button itself, so a
// scale set by game code is not overwritten by a press.
TEST_F(UITest, PressedActionZoomsThePictureWhileHeld)
{
    UILayer* layer = UILayer::createWithFile(kSample);
    ASSERT_NE(layer, nullptr);
    scene_->addChild(layer);
    auto* button = dynamic_cast<UIButton*>(layer->getWidgetByName("Button_deep"));
    ASSERT_NE(button, nullptr);
    Node* picture = button->getRenderedNode();

    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    // The zoom is animated, so some frames have to run before the scale is compared with its final
    // value.
    frame(10);
    EXPECT_FLOAT_EQ(picture->getScaleX(), UIButton::kPressedZoom);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "the widget's own scale is the game's";
    touch(1, TouchPhase::Ended, kDeepX, kDeepY);
    frame(10);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);

    // With the action switched off, the same press and the same ten frames must leave the picture
    // at 1.0.
    button->setPressedActionEnabled(false);
    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    frame(10);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    touch(1, TouchPhase::Ended, kDeepX, kDeepY);

    // A layout closed with clean-up while a button is held does not keep it zoomed.
    button->setPressedActionEnabled(true);
    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    frame(10);
    // The extra reference keeps the layout, and with it the button and picture, alive after
    // removal so that both can still be read. It is given back below.
    layer->retain();
    layer->removeFromParentAndCleanup(true);
    // No frame runs between the removal and this check, so the scale has to be put back by the
    // removal itself and not by an animation.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    EXPECT_FALSE(button->isHighlighted());
    layer->release();
    // The finger lifts after its layout has left the scene. The end must be accepted without
    // reaching the button, and it closes touch 1.
    touch(1, TouchPhase::Ended, kDeepX, kDeepY);
}

// The pictures differ in size, so the content size tells which one is showing: 40x20 is normal,
// 44x22 pressed and 16x8 disabled. The swap is expected at once, without running a frame.
TEST_F(UITest, ButtonShowsItsPressedAndDisabledPictures)
{
    UILayer* layer = UILayer::createWithFile(kSample);
    ASSERT_NE(layer, nullptr);
    scene_->addChild(layer);
    auto* button = dynamic_cast<UIButton*>(layer->getWidgetByName("Button_deep"));
    ASSERT_NE(button, nullptr);
    // Fetched once and used to the end, so loading textures and changing state must alter this
    // node and not replace it.
    Node* picture = button->getRenderedNode();
    EXPECT_EQ(picture->getContentSize(), Size(40, 20));
    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    EXPECT_EQ(picture->getContentSize(), Size(44, 22));  // "pic/btn_on.png"
    touch(1, TouchPhase::Ended, kDeepX, kDeepY);
    EXPECT_EQ(picture->getContentSize(), Size(40, 20));

    button->loadTextures("pic/btn.png", "", "pic/bar.png", TextureResType::File);
    // Two separate switches lead to the disabled picture: brightness here, and the enabled flag
    // further down while brightness is back on.
    button->setBright(false);
    EXPECT_EQ(picture->getContentSize(), Size(16, 8));
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_EQ(picture->getContentSize(), Size(16, 8));
    button->setEnabled(true);
    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    EXPECT_EQ(picture->getContentSize(), Size(40, 20)) << "no pressed picture: the normal one";
    touch(1, TouchPhase::Ended, kDeepX, kDeepY);
}

// The two tap points are used in each stage: (600, 200) has no widget in the sample layout, and
// the other is its button. Only the presence of the dialog changes where they go.
TEST_F(UITest, ModalLayoutBlocksWhatLiesBelowAndOrdinaryLayoutsDoNot)
{
    CatchAllLayer* below = addCatchAll(scene_, 3);  // like the battle HUD's sticks
    UILayer* screen = UILayer::createWithFile(kSample);
    ASSERT_NE(screen, nullptr);
    scene_->addChild(screen);
    Recorder deep;
    deep.attach(screen->getWidgetByName("Button_deep"));

    tap(600, 200);  // no widget there
    EXPECT_EQ(below->began, 1);
    tap(kDeepX, kDeepY);  // a layout button beside the sticks works
    EXPECT_EQ(deep.released, 1);
    EXPECT_EQ(below->began, 1);

    UILayer* dialog = UILayer::createWithFile("UI/Modal/Modal.ExportJson");
    ASSERT_NE(dialog, nullptr);
    // The higher z-order puts the dialog in front of the screen, so it is offered the touch first.
    scene_->addChild(dialog, 10);
    Recorder ok;
    ok.attach(dialog->getWidgetByName("Button_ok"));
    // Both points got through before the dialog opened. Now neither count may move, so below stays
    // at 1 and deep stays at 1.
    tap(600, 200);
    tap(kDeepX, kDeepY);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(deep.released, 1) << "the dialog's background takes the touch";
    tap(400, 240);
    EXPECT_EQ(ok.released, 1);

    // The blocking ends with the dialog: the same tap now takes the release count from 1 to 2.
    dialog->removeFromParentAndCleanup(true);
    tap(kDeepX, kDeepY);
    EXPECT_EQ(deep.released, 2);
}

TEST_F(UITest, TouchBlockersAtModalPrioritiesComeBeforeLayouts)
{
    UILayer* screen = UILayer::createWithFile(kSample);
    ASSERT_NE(screen, nullptr);
    scene_->addChild(screen);
    EXPECT_EQ(screen->getTouchPriority(), UILayer::kDefaultTouchPriority);
    Recorder deep;
    deep.attach(screen->getWidgetByName("Button_deep"));
    // -99 comes ahead of the default layout priority, so this layer takes the tap although the
    // button lies right under it.
    CatchAllLayer* blocker = addCatchAll(scene_, -99);

    tap(kDeepX, kDeepY);
    EXPECT_EQ(blocker->began, 1);
    EXPECT_EQ(deep.released, 0);

    // A blocker may hand the touch to the layout directly (its forward list).
    Touch t;
    // This touch does not pass through the dispatcher. The test calls the layout's handlers
    // itself, in the order the dispatcher would, and passes no event.
    t.setTouchInfo(9, Vec2(kDeepX, kDeepY));
    EXPECT_TRUE(screen->ccTouchBegan(&t, nullptr));
    screen->ccTouchEnded(&t, nullptr);
    EXPECT_EQ(deep.released, 1);
    // No widget lies at this point, so the layout declines the touch. A declined touch is not
    // followed by an end call.
    t.setTouchInfo(10, Vec2(700, 20));
    EXPECT_FALSE(screen->ccTouchBegan(&t, nullptr));
}

// The listener runs from inside the layout's own touch handling and drops the last reference to it
// there. The layout must therefore stay usable until that handling has returned.
TEST_F(UITest, AListenerMayRemoveItsOwnLayout)
{
    UILayer* dialog = UILayer::createWithFile("UI/Modal/Modal.ExportJson");
    ASSERT_NE(dialog, nullptr);
    scene_->addChild(dialog);
    int closed = 0;
    dialog->getWidgetByName("Button_ok")->addReleaseListener([&](UIWidget*) {
        ++closed;
        dialog->removeFromParentAndCleanup(true);
    });
    frame();  // the layout's own autorelease reference is gone: the scene holds it alone
    tap(400, 240);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0);
}

TEST_F(UITest, TwoFingersPressTwoButtonsOfOneLayoutIndependently)
{
    UILayer* layer = UILayer::createWithFile(kSample);
    ASSERT_NE(layer, nullptr);
    scene_->addChild(layer);
    Recorder deep, pause;
    deep.attach(layer->getWidgetByName("Button_deep"));
    UIWidget* pauseButton = layer->getWidgetByName("Button_799");
    // Enabled here because the press below depends on it.
    pauseButton->setEnabled(true);
    pause.attach(pauseButton);

    touch(1, TouchPhase::Began, kDeepX, kDeepY);
    // A different touch id, so the layout has to keep one claimed widget per finger. Lifting
    // finger 2 must release only its own button while finger 1 stays down.
    touch(2, TouchPhase::Began, 760, 440);
    EXPECT_EQ(layer->claimedTouchCount(), 2);
    touch(2, TouchPhase::Ended, 760, 440);
    EXPECT_EQ(pause.released, 1);
    EXPECT_EQ(deep.released, 0);
    EXPECT_TRUE(layer->getWidgetByName("Button_deep")->isHighlighted());
    // The position is still inside the button, but a cancelled touch reports Canceled and fires no
    // release.
    touch(1, TouchPhase::Cancelled, kDeepX, kDeepY);
    EXPECT_EQ(deep.released, 0);
    EXPECT_EQ(deep.events.back(), TouchEventType::Canceled);
    EXPECT_EQ(layer->claimedTouchCount(), 0);
}
