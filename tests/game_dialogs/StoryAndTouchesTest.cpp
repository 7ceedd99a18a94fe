// The story text dialog's pages and closing, the tutorial hint's one open control, and the
// rule every dialog keeps: a tap outside its own buttons reaches nothing beneath it.
#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "engine/Dictionary.h"
#include "engine/LabelTTF.h"
#include "engine/String.h"
#include "scene/GameFailLayer.h"
#include "scene/GamingDialogLayer.h"
#include "scene/GeneralDialog.h"
#include "scene/HelpShieldLayer.h"
#include "scene/UIInfiniteFailedLayer.h"
#include "scene/UIPause.h"
#include "scene/UISetDialog.h"

namespace {

using dialogtest::DialogTest;

// Counts the story dialog's handler calls.
class Listener : public engine::Ref {
public:
    int opened = 0, closed = 0;
    void onOpen(engine::Ref*) { ++opened; }
    void onClose(engine::Ref*) { ++closed; }
};

// Opens a story dialog with the listener attached and compares its text with the table, so the
// tests do not repeat the wording.
class StoryAndTouches : public DialogTest {
protected:
    GamingDialogLayer* openStory(int textId)
    {
        GamingDialogLayer* dialog = GamingDialogLayer::create(menu_selector(Listener::onOpen),
                                                              menu_selector(Listener::onClose), &listener_, textId);
        // The counter is not reset, so this helper suits one opening per test.
        EXPECT_EQ(listener_.opened, 1);  // inside create, before the dialog is added
        scene_->addChild(dialog, 1000);
        return dialog;
    }
    std::string shownText(GamingDialogLayer* dialog) const
    {
        auto* label = dynamic_cast<engine::LabelTTF*>(dialog->getChildByTag(GamingDialogLayer::kTextTag));
        return label ? label->getString() : "<none>";
    }
    // A missing key gives an empty string, which the page check then reports as a failure.
    static std::string tableText(const char* key)
    {
        engine::String* value = GameWorld::shared()->m_pChineseDict->valueForKey(key);
        return value ? value->getCString() : "";
    }
    Listener listener_;
};

TEST_F(StoryAndTouches, EveryPageOfEveryStoryTextIsInTheTextTable)
{
    for (int id = 0; id < GamingDialogLayer::kTextCount; ++id)
        for (int page = 0; page < GamingDialogLayer::pageCount(id); ++page) {
            SCOPED_TRACE(GamingDialogLayer::pageKey(id, page));
            EXPECT_FALSE(tableText(GamingDialogLayer::pageKey(id, page)).empty());
        }
    EXPECT_EQ(GamingDialogLayer::pageCount(4), 3);
    EXPECT_EQ(GamingDialogLayer::pageCount(10), 0);
    // Wrapped in std::string so that the characters are compared and not two pointers. A page past
    // the last one gives a null key.
    EXPECT_EQ(GamingDialogLayer::pageKey(7, 0), std::string("DIALOGSHOWTEXT_11_2"));
    EXPECT_EQ(GamingDialogLayer::pageKey(7, 1), nullptr);
}

TEST_F(StoryAndTouches, TapsDuringTheSlideInDoNothingThenTwoTapsTurnTwoPagesAndCloseOnce)
{
    GamingDialogLayer* dialog = openStory(0);
    dialog->retain();
    // Bars 0.5 s, portrait 0.3 s: taps before the text box are swallowed and do nothing.
    for (int i = 0; i < 4; ++i) {
        tap(100 + 150 * i, 240);
        frame(10);
    }
    // Four rounds of one tap frame plus ten more make 44 frames, about 0.73 s, just short of the
    // 0.8 s of bars and portrait. The 0.3 s below brings it to 62 frames, about 1.03 s, by which
    // time the text box must be up.
    EXPECT_FALSE(dialog->isShowingText());
    EXPECT_EQ(dialog->getPage(), 0);
    EXPECT_EQ(floor_->began, 0);
    seconds(0.3f);
    ASSERT_TRUE(dialog->isShowingText());
    EXPECT_EQ(shownText(dialog), tableText("DIALOGSHOWTEXT_11_0"));

    tap(700, 400);  // anywhere
    EXPECT_EQ(shownText(dialog), tableText("DIALOGSHOWTEXT_11_1"));
    tap(50, 50);    // the last page: closing starts
    tap(60, 60);    // a tap while closing starts the ending again
    EXPECT_FALSE(dialog->isShowingText());
    // The close handler waits for the end of the closing animation, so it has not run straight
    // after the taps.
    EXPECT_EQ(listener_.closed, 0);
    seconds(0.35f);
    EXPECT_EQ(listener_.closed, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The ending was started twice. This further half second would reveal a second handler call
    // from the first start.
    seconds(0.5f);
    EXPECT_EQ(listener_.closed, 1);
    EXPECT_EQ(floor_->began, 0);
    dialog->release();
}

TEST_F(StoryAndTouches, TheHintLetsOnlyItsControlBeTouched)
{
    int presses = 0;
    struct Counter : engine::Ref {
        int* count = nullptr;
        void onPress(engine::Ref*) { ++*count; }
    } counter;
    counter.count = &presses;
    SpriteButton* button = SpriteButton::createWithFrame(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("an_queding.png"), nullptr, nullptr);
    button->setPosition(200, 300);
    button->setPressedUpHandler(&counter, menu_selector(Counter::onPress));
    // The button lies in the scene beneath the hint, so a press on it can only work if the hint
    // passes the touch on.
    scene_->addChild(button, 1);
    HelpShieldLayer* hint = HelpShieldLayer::create();
    hint->initLayer(button, "jx_dianji.png", engine::Vec2(260, 260));
    scene_->addChild(hint, HelpShieldLayer::kTopZOrder);
    frame();
    // The hint takes the middle of its open area, and the place of its halo, from the control it
    // was given.
    EXPECT_EQ(hint->getdelegateMidPos(), engine::Vec2(200, 300));
    EXPECT_EQ(hint->getHalo()->getPosition(), engine::Vec2(200, 300));

    tap(200, 300);
    EXPECT_EQ(presses, 1);
    tap(600, 100);
    // One full width from the centre is half a width beyond the button's edge, so this probes a
    // near miss beside the far tap above.
    tap(200 + button->getContentSize().width, 300);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(floor_->began, 0);

    // Without its hand and halo the hint lets everything through.
    hint->removeAllDelegateAndSprite();
    EXPECT_EQ(hint->getHand(), nullptr);
    // The same point was swallowed a moment ago; now the floor beneath receives it.
    tap(600, 100);
    EXPECT_EQ(floor_->began, 1);
}

// A tap on the panel of a dialog, away from its buttons, and one on the battle's fire
// stick under it reach nothing beneath.
TEST_F(StoryAndTouches, EveryDialogSwallowsTapsOutsideItsButtons)
{
    // Functions, not finished dialogs: each one is created when its turn comes, after the control
    // tap and with the log being captured.
    const std::vector<std::pair<std::string, std::function<engine::Node*()>>> dialogs = {
        {"pause", [] { return UIPause::create(); }},
        {"settings", [] { return UISetDialog::create(); }},
        {"failed", [] { return GameFailLayer::create(); }},
        {"endless result", [] { return UIInfiniteFailedLayer::create(); }},
        {"win", [] {
             GeneralDialog* d = GeneralDialog::create();
             d->initGameWinDialog(nullptr, nullptr, nullptr, 3);
             return d;
         }},
        {"leave question", [] {
             GeneralDialog* d = GeneralDialog::create();
             d->initCannotGamingWithoutGunDialog(nullptr, nullptr, nullptr, GeneralDialog::kLeaveBattle);
             return d;
         }},
        {"strength notice", [] {
             GeneralDialog* d = GeneralDialog::create();
             d->initStrenthNotEnough(nullptr, nullptr, nullptr);
             return d;
         }},
        {"story", [] { return GamingDialogLayer::create(nullptr, nullptr, nullptr, 1); }},
    };
    tap(400, 300);
    ASSERT_EQ(floor_->began, 1);  // without a dialog the floor takes the tap
    // The control tap has done its work; from zero, a later count can only come from a dialog that
    // let a tap through.
    floor_->began = 0;
    engine::LogCapture log;
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        engine::Node* dialog = make();
        ASSERT_NE(dialog, nullptr);
        scene_->addChild(dialog, 100);
        seconds(1.0f);
        for (const engine::Vec2& p : {engine::Vec2(400, 300), engine::Vec2(150, 330), engine::Vec2(709.5f, 90),
                                      engine::Vec2(95, 95)})
            tap(p.x, p.y);
        // The count is not reset between dialogs, so if several names are reported, look at the
        // first.
        EXPECT_EQ(floor_->began, 0);
        // Removed before the next one is made, so that a dialog cannot be covered for by its
        // predecessor.
        dialog->removeFromParentAndCleanup(true);
    }
    // The capture spans creation, display and taps of all the dialogs, so a failed assert or a
    // line mentioning a layout or something missing fails the test even if the touches were
    // swallowed.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("Assert failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("layout"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
}

} // namespace
