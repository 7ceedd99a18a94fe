// Sprite buttons and touch-blocking layers: presses, looks, visibility and priorities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFloor.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"
#include "extension/advance/XUITouchDisLayer.h"

namespace {

// Receives the four press handlers and writes what happened.
class PressLog : public engine::Ref {
public:
    // One log serves all buttons made by addButton, in call order, so with two buttons under one
    // finger their entries interleave instead of standing apart.
    std::vector<std::string> events;
    void down(engine::Ref*) { events.push_back("down"); }
    void up(engine::Ref*) { events.push_back("up"); }
    void inside(engine::Ref*) { events.push_back("in"); }
    void outside(engine::Ref*) { events.push_back("out"); }
};

// Takes every touch it sees (the stage below the dialogs).
using Floor = testsupport::TouchFloor;

// Builds an opaque white picture in memory, four bytes of 255 for each pixel, so no asset file is
// needed. Whoever keeps the frame beyond the current step has to retain it, as SetUp does with
// both of its frames.
engine::SpriteFrame* solidFrame(int w, int h)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), w, h, false);
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

// Each test gets a new Director, a running scene with a floor that counts the touches reaching it,
// and one press log. A test adds buttons or dialogs, runs a frame, sends touches and then compares
// the log and the floor's count: a touch that was swallowed shows up in neither or in the log
// alone.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::Director::purge();
        scene_ = engine::Scene::create();
        // The fixture holds its own reference, so scene_ stays valid through the purge in TearDown
        // until it is released there.
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        floor_ = Floor::createAt(10);
        scene_->addChild(floor_);
        frame();
        log_ = new PressLog();
        normal_ = solidFrame(40, 20);
        normal_->retain();
        // Same size as the normal frame but with a texture of its own. The press therefore changes
        // the picture without moving the edges of the touch area, and showing() can still tell the
        // two apart.
        highlight_ = solidFrame(40, 20);
        highlight_->retain();
    }
    // The Director is purged first, so it has let go of the scene before the fixture drops its own
    // reference. The log goes last of the objects because the buttons in that scene name it as the
    // target of their handlers.
    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        engine::safeRelease(normal_);
        engine::safeRelease(highlight_);
        log_->release();
        engine::setLogToConsole(true);
    }
    // Runs n steps of 1/60 s. Waits in the tests are counted in these steps: 3 are 0.05 s, 10
    // about 0.167 s and 30 half a second.
    static void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    // Hands the touch straight to the dispatcher and the handlers run before it returns, so a test
    // can read the log on the next line without running a frame.
    static void touch(int id, engine::TouchPhase phase, float x, float y)
    {
        engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(id, phase, engine::Vec2(x, y));
    }
    // The position is in the parent's space. The parent owns the button, so a test that looks at
    // it after the parent is gone must retain it first. No disable frame is given, which is why a
    // disabled button here shows by its tint.
    SpriteButton* addButton(engine::Node* parent, float x, float y)
    {
        SpriteButton* button = SpriteButton::createWithFrame(normal_, highlight_, nullptr);
        button->setPosition(engine::Vec2(x, y));
        button->setPressedDownHandler(log_, menu_selector(PressLog::down));
        button->setPressedUpHandler(log_, menu_selector(PressLog::up));
        button->setPressedMoveInsideHandler(log_, menu_selector(PressLog::inside));
        button->setPressedMoveOutsideHandler(log_, menu_selector(PressLog::outside));
        parent->addChild(button);
        return button;
    }
    bool showing(SpriteButton* button, engine::SpriteFrame* frame) const
    {
        return button->getSprite()->isFrameDisplayed(frame);
    }

    engine::Scene* scene_ = nullptr;
    // Not retained: the scene owns the floor, so the pointer is good for as long as the scene
    // keeps its child.
    Floor* floor_ = nullptr;
    PressLog* log_ = nullptr;
    engine::SpriteFrame* normal_ = nullptr;
    engine::SpriteFrame* highlight_ = nullptr;
};

TEST_F(ButtonTest, IsPlacedByItsCentreAndSizedByItsPicture)
{
    SpriteButton* button = addButton(scene_, 100, 100);
    EXPECT_EQ(button->getContentSize().width, 40);
    EXPECT_EQ(button->getContentSize().height, 20);
    const engine::Rect box = button->boundingBox();
    // The position is the middle of the picture: 100 - 40 / 2 = 80 across and 100 - 20 / 2 = 90
    // up.
    EXPECT_EQ(box.origin.x, 80);
    EXPECT_EQ(box.origin.y, 90);
}

// The button covers 80 to 120 across and 90 to 110 up. The press starts inside, leaves for (400,
// 400), returns to (101, 101) and is lifted at (500, 400). That lift adds no second "out", just
// "up", so a handler for "up" can't assume the finger was still on the button.
TEST_F(ButtonTest, PressLiftedFarAwayStillEndsInPressedUpAndRestoresTheNormalFrame)
{
    SpriteButton* button = addButton(scene_, 100, 100);
    frame();
    touch(1, engine::TouchPhase::Began, 105, 95);
    EXPECT_TRUE(showing(button, highlight_));
    touch(1, engine::TouchPhase::Moved, 400, 400);
    touch(1, engine::TouchPhase::Moved, 101, 101);
    EXPECT_TRUE(showing(button, highlight_)) << "moves never change the picture";
    touch(1, engine::TouchPhase::Ended, 500, 400);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "out", "in", "up"}));
    EXPECT_TRUE(showing(button, normal_));
    EXPECT_EQ(floor_->began, 0) << "the button swallowed the touch";
}

TEST_F(ButtonTest, OtherFingersNeitherCancelNorStealAPressInProgress)
{
    SpriteButton* button = addButton(scene_, 100, 100);
    frame();
    touch(1, engine::TouchPhase::Began, 100, 100);
    touch(2, engine::TouchPhase::Began, 600, 300);  // elsewhere: the floor's
    touch(3, engine::TouchPhase::Began, 102, 98);   // on the pressed button
    // This finger never owned the press, so its lift must not produce an "up" while finger 1 is
    // still down.
    touch(3, engine::TouchPhase::Ended, 102, 98);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down"})) << "one press at a time";
    touch(1, engine::TouchPhase::Moved, 400, 400);
    touch(1, engine::TouchPhase::Ended, 400, 400);
    touch(2, engine::TouchPhase::Ended, 600, 300);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "out", "up"}));
    EXPECT_TRUE(showing(button, normal_));
    // Fingers 2 and 3 both came through to the floor: a button that is already pressed refuses a
    // further finger rather than swallowing it.
    EXPECT_EQ(floor_->began, 2);

    // Inside a modal layer's forward list the same holds.
    log_->events.clear();
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    scene_->addChild(dialog, 5);
    SpriteButton* inDialog = addButton(dialog, 300, 300);
    // Being a child places and draws the button, but the layer takes the touch before the button's
    // own turn comes. It has to be on the forward list as well to be pressed.
    dialog->addDelegate(inDialog);
    frame();
    touch(4, engine::TouchPhase::Began, 300, 300);
    // Lands on an empty part of the dialog, so no button is pressed by it, yet the layer has to
    // keep track of it until it lifts.
    touch(5, engine::TouchPhase::Began, 700, 50);
    touch(4, engine::TouchPhase::Ended, 300, 300);
    touch(5, engine::TouchPhase::Ended, 700, 50);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, AFingerLiftedOnAModalLayerLeavesTheOtherFingersPressToEnd)
{
    // A thumb presses the dialog's button; another finger lands and lifts elsewhere first.
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    scene_->addChild(dialog, 5);
    dialog->addDelegate(addButton(dialog, 300, 300));
    frame();
    touch(4, engine::TouchPhase::Began, 300, 300);
    touch(5, engine::TouchPhase::Began, 700, 50);
    // The order matters here: the idle finger lifts while finger 4 still holds the button. If the
    // layer forgot its pressed button at this point, the move and the lift below would log
    // nothing.
    touch(5, engine::TouchPhase::Ended, 700, 50);
    // The finger has not left the button, and still the move logs "in". The handler tells where a
    // move ended, not that the edge was crossed.
    touch(4, engine::TouchPhase::Moved, 302, 301);
    touch(4, engine::TouchPhase::Ended, 302, 301);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "in", "up"}));

    // The button takes the next tap as ever; a cancelled finger ends only its own press.
    touch(6, engine::TouchPhase::Began, 300, 300);
    touch(6, engine::TouchPhase::Ended, 300, 300);
    touch(7, engine::TouchPhase::Began, 300, 300);
    touch(8, engine::TouchPhase::Began, 650, 400);
    touch(8, engine::TouchPhase::Cancelled, 650, 400);
    touch(7, engine::TouchPhase::Ended, 300, 300);
    // The first three entries are the press above. Then come a "down" and "up" from finger 6 and
    // another pair from finger 7, whose press outlives the cancelling of finger 8.
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "in", "up", "down", "up", "down", "up"}));
}

// Closes a dialog at once from a button's pressed-up handler, as the controls overlay does.
class DialogCloser : public engine::Ref {
public:
    engine::Node* dialog = nullptr;
    // Runs from within the button's own handling of the lift, so the dialog and the button leave
    // the tree while that call is still in progress. Nothing after the handler may count on the
    // dialog being there.
    void close(engine::Ref*) { dialog->removeFromParentAndCleanup(true); }
};

TEST_F(ButtonTest, AButtonWhosePressClosesItsDialogAtOnceIsFreedWithIt)
{
    DialogCloser* closer = new DialogCloser();
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    closer->dialog = dialog;
    scene_->addChild(dialog, 5);
    SpriteButton* button = addButton(dialog, 300, 300);
    button->setZoomInOnHighlight(true);
    // Replaces the log as target for the lift. The other three handlers set by addButton stay as
    // they were.
    button->setPressedUpHandler(closer, menu_selector(DialogCloser::close));
    dialog->addDelegate(button);
    // Keeps the button alive after its dialog has gone, so that its count, actions and scale can
    // be read below.
    button->retain();
    frame();
    touch(1, engine::TouchPhase::Began, 300, 300);
    // Lets the zoom of the press get under way, so the lift has a changed scale to put back.
    frame(3);
    touch(1, engine::TouchPhase::Ended, 300, 300);
    frame(30);

    // Nothing but this test holds the button now: no zoom back was left behind on it.
    EXPECT_EQ(button->getReferenceCount(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(button), 0);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    button->release();
    closer->release();
}

// Each step first undoes the one before, so every refused press has a single cause: disabled,
// hidden, or under a hidden parent. The three refused touches are the floor's count of 3, and the
// last press shows that the button works again once all causes are gone.
TEST_F(ButtonTest, DisabledHiddenOrInsideAHiddenParentLetsTheTouchThrough)
{
    engine::Node* parent = engine::Node::create();
    scene_->addChild(parent);
    SpriteButton* button = addButton(parent, 100, 100);
    frame();
    const auto tryPress = [&] {
        touch(1, engine::TouchPhase::Began, 100, 100);
        touch(1, engine::TouchPhase::Ended, 100, 100);
    };
    button->setEnable(false);
    tryPress();
    button->setEnable(true);
    button->setVisible(false);
    tryPress();
    button->setVisible(true);
    parent->setVisible(false);
    tryPress();
    EXPECT_TRUE(log_->events.empty());
    EXPECT_EQ(floor_->began, 3);
    parent->setVisible(true);
    tryPress();
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up"}));
}

// The tint reaches the button's children as well as its own picture, and enabling puts them back
// to white, not to a colour they had before.
TEST_F(ButtonTest, DisablingWithoutADisableFrameTintsTheButtonAndItsLabelsGrey)
{
    SpriteButton* button = addButton(scene_, 100, 100);
    engine::Sprite* label = engine::Sprite::create();
    button->addChild(label);
    button->setEnable(false);
    EXPECT_EQ(button->getSprite()->getColor(), engine::Color3B(128, 128, 128));
    EXPECT_EQ(label->getColor(), engine::Color3B(128, 128, 128));
    button->setEnable(true);
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 255));
    // The same state again sets nothing.
    label->setColor(engine::Color3B(1, 2, 3));
    // The odd colour is a marker. If enabling an enabled button ran the tint again, the label
    // would turn back to (255, 255, 255).
    button->setEnable(true);
    EXPECT_EQ(label->getColor(), engine::Color3B(1, 2, 3));
}

// A press ends at scale 1, whatever the scale was before: the button set to 1.3 comes back as 1.0.
// Code that scales a button itself will lose that scale at the first press.
TEST_F(ButtonTest, ScaleComesBackAfterAPressAndACancelResetsAtOnceWithoutHandlers)
{
    SpriteButton* button = addButton(scene_, 100, 100);
    frame();
    button->setScale(1.3f);
    touch(1, engine::TouchPhase::Began, 100, 100);
    touch(1, engine::TouchPhase::Ended, 100, 100);
    frame(10);  // 0.1 s and a little
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    button->setZoomInOnHighlight(true);
    touch(1, engine::TouchPhase::Began, 100, 100);
    frame(10);
    // With the zoom switched on, a held button grows to 1.1 and stays there until the finger goes.
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    log_->events.clear();
    // No frame runs between the cancel and the checks, so scale and picture must be reset inside
    // the call. The log was cleared before it, so an "up" sent by the cancel would show.
    touch(1, engine::TouchPhase::Cancelled, 100, 100);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_TRUE(log_->events.empty());
    EXPECT_TRUE(showing(button, normal_));
}

TEST_F(ButtonTest, NullFramesAndSpritesAreReported)
{
    // Has to exist before the calls below, whose messages it collects. A null picture gives a null
    // button and a logged message, and the program goes on.
    engine::LogCapture capture;
    EXPECT_EQ(SpriteButton::createWithFrame(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(SpriteButton::createWithSprite(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("Assert failed: normal frame cannot be null!"));
    EXPECT_TRUE(capture.contains("Assert failed: SpriteButton::createWithSprite(sprite)-sprite cannot be null!"));
}

TEST_F(ButtonTest, ModalLayerSwallowsEverythingAndForwardsOnlyToItsButtons)
{
    // A button of the screen below, and a dialog with two overlapping buttons of its own.
    SpriteButton* below = addButton(scene_, 300, 300);
    (void)below;
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    scene_->addChild(dialog, 10);
    // This button spans 80 to 120 across and the next one 90 to 130, so a touch at 105 lies on
    // both.
    SpriteButton* a = addButton(dialog, 100, 100);
    SpriteButton* b = addButton(dialog, 110, 100);
    dialog->addDelegates(a, b, a, static_cast<SpriteButton*>(nullptr));
    // Four arguments leave two entries: the repeated button and the null are dropped. Had the
    // repeat been kept, one of the buttons would be told of each touch twice.
    EXPECT_EQ(dialog->getDelegateCount(), 2);
    frame();

    touch(1, engine::TouchPhase::Began, 300, 300);  // on the button below
    touch(1, engine::TouchPhase::Ended, 300, 300);
    EXPECT_TRUE(log_->events.empty());
    EXPECT_EQ(floor_->began, 0);

    touch(1, engine::TouchPhase::Began, 105, 100);  // both dialog buttons
    touch(1, engine::TouchPhase::Ended, 105, 100);
    // The layer forwards a touch to each button under it and doesn't stop at the first that
    // accepts, so overlapping buttons in a dialog all fire.
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "down", "up", "up"}));

    // Hidden itself it still blocks; a hidden parent lets input through.
    log_->events.clear();
    dialog->setVisible(false);
    touch(1, engine::TouchPhase::Began, 300, 300);
    touch(1, engine::TouchPhase::Ended, 300, 300);
    EXPECT_TRUE(log_->events.empty());
    engine::Node* holder = engine::Node::create();
    scene_->addChild(holder, 20);
    TouchDisableLayer* hiddenDialog = TouchDisableLayer::create();
    holder->addChild(hiddenDialog);
    holder->setVisible(false);
    // Hiding the first dialog was not enough to open the way, so it is disabled too. The touch
    // then passes both layers and reaches the button of the screen below.
    dialog->setEnable(false);
    frame();
    touch(1, engine::TouchPhase::Began, 300, 300);
    touch(1, engine::TouchPhase::Ended, 300, 300);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, LayoutModalComesBeforeTheOrdinaryModal)
{
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    SpriteButton* a = addButton(dialog, 100, 100);
    dialog->addDelegate(a);
    // This layer is given no buttons, so while it is up the dialog's button stays silent. Once it
    // is removed the dialog gets the very next touch, without a frame in between.
    XUITouchDisLayer* screen = XUITouchDisLayer::create();
    scene_->addChild(screen, 0);
    scene_->addChild(dialog, 5);  // drawn above, registered later
    frame();
    touch(1, engine::TouchPhase::Began, 100, 100);
    touch(1, engine::TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(log_->events.empty()) << "priority -128 wins over -99 whatever the drawing order";
    screen->removeFromParent();
    touch(1, engine::TouchPhase::Began, 100, 100);
    touch(1, engine::TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log_->events, (std::vector<std::string>{"down", "up"}));
}

} // namespace
