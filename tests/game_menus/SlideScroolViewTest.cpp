// The sliding list: its bounds, drags past the ends, throws and their settling, taps on
// items, items that take touches themselves, and the mouse wheel.
#include <cmath>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/Array.h"
#include "engine/ScrollWheel.h"
#include "engine/Sprite.h"
#include "scene/advance/SlideScroolView.h"

namespace {

using menutest::SceneTest;

// Drives a SlideScroolView with dispatched touches, wheel turns and direct calls, then reads the
// outcome from its container's position and from the counters of the log it calls back. Time is
// manual: a throw's speed comes from the frames run between its two touches, and a resting
// position may be read only after enough frames for the settling to end. The log lives for one
// test and is shared by the lists made in it, so its counts add up until a test clears them.
class ListLog : public engine::Ref {
public:
    std::vector<int> taps;
    int moves = 0, ends = 0, settles = 0;
    // The sender is cast without a check, so it has to be a node; its tag tells which item was
    // tapped.
    void item(engine::Ref* sender) { taps.push_back(static_cast<engine::Node*>(sender)->getTag()); }
    void moved(engine::Ref*) { ++moves; }
    void ended(engine::Ref*) { ++ends; }
    void settled(engine::Ref*) { ++settles; }
};

// An item that is a touch layer of its own (a layout with buttons), counting what it gets.
class TouchItem : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(TouchItem)
    int began = 0, moved = 0, ended = 0;
    // Returning true claims the touch, which the moved and ended counts depend on.
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return ++began, true; }
    void ccTouchMoved(engine::Touch*, engine::Event*) override { ++moved; }
    void ccTouchEnded(engine::Touch*, engine::Event*) override { ++ended; }
};

class SlideScroolViewTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Made with new, so the fixture holds the reference that TearDown gives back.
        log_ = new ListLog();
    }
    void TearDown() override
    {
        log_->release();
        SceneTest::TearDown();
    }
    // A view at (100, 100) of `count` sprite items, tagged 10, 11, ...
    SlideScroolView* makeList(E_SCROOLVIEWTYPE type, int count, engine::Size view = {300, 100},
                              engine::Size item = {100, 100}, float spacing = 5)
    {
        SlideScroolView* list = SlideScroolView::create();
        list->initLayer(view, item, spacing, menu_selector(ListLog::item), log_, type);
        list->setHandler(menu_selector(ListLog::moved), menu_selector(ListLog::ended), menu_selector(ListLog::settled));
        for (int i = 0; i < count; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(
                menutest::solidFrame(static_cast<int>(item.width), static_cast<int>(item.height)));
            // Tags start at 10, so a reported 11 means the second item and can't be mistaken for
            // an index.
            sprite->setTag(10 + i);
            list->addNode(sprite);
        }
        list->setPosition(100, 100);
        scene_->addChild(list);
        frame();
        return list;
    }
    // The container carries the items, so its x is the scroll offset: 0 at the start, negative
    // once scrolled towards later items.
    static float x(SlideScroolView* list) { return list->getm_pContainerLayer()->getPositionX(); }
    // A throw of `distance` points along x in `frames` frames, with one move halfway.
    static void throwAlongX(float fromX, float distance, int frames, float y = 150)
    {
        // Speed is the distance over frames / 60 s: -100 in 6 frames is 1000 points/s. The end
        // point may lie outside the view, because the list claimed the touch when it began.
        touch(engine::TouchPhase::Began, fromX, y);
        frame(frames);
        touch(engine::TouchPhase::Ended, fromX + distance, y);
    }

    ListLog* log_ = nullptr;
};

TEST_F(SlideScroolViewTest, BoundsFollowTheItems)
{
    SlideScroolView* row = makeList(SCROOLVIEW_HORIZONTAL, 5);
    EXPECT_FLOAT_EQ(row->getminMove(), -220);  // 300 - (5 * 105 - 5)
    EXPECT_FLOAT_EQ(row->getmaxMove(), 0);
    EXPECT_FLOAT_EQ(row->getm_pContainerLayer()->getChildren()[4]->getPositionX(), 4 * 105 + 50);

    SlideScroolView* column = makeList(SCROOLVIEW_VERTICAL, 3, {100, 300}, {100, 80}, 5);
    // The items fill only 250 of the view's 300 points, so here the maximum lies below the
    // minimum; code that clamps to the two must allow for that.
    EXPECT_FLOAT_EQ(column->getmaxMove(), 250);  // 3 * 85 - 5
    EXPECT_FLOAT_EQ(column->getminMove(), 300);
    // A centred item of the column: its top edge is 300 - n * 85.
    EXPECT_FLOAT_EQ(column->getm_pContainerLayer()->getChildren()[2]->getPositionY(), 300 - 2 * 85 - 40);
}

TEST_F(SlideScroolViewTest, AThrowTravelsByItsSpeedAndStaysInBounds)
{
    struct Throw {
        float distance;  // in 0.1 s
        float travel;
    };
    // 400 points/s: 40 points; 1000: 250; 2000 and more: 800.
    const Throw throws[] = {{-40, -40}, {-100, -250}, {-200, -800}, {-400, -800}};
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.distance);
        // Forty items reach down to 300 - 4195 = -3895, so even the 800-point throw shows its full
        // travel instead of a bound.
        SlideScroolView* list = makeList(SCROOLVIEW_HORIZONTAL, 40);
        throwAlongX(250, t.distance, 6);
        EXPECT_EQ(log_->ends, 1);
        // 40 frames are about 0.67 s, enough for the 0.5 s settle.
        frame(40);
        EXPECT_NEAR(x(list), t.travel, 0.01f);
        EXPECT_EQ(log_->settles, 1);
        // The next list stands in the same place, so this one has to go before the next throw.
        list->removeFromParent();
        log_->ends = log_->settles = 0;
    }
    // The same throws on a five-item row never leave [-220, 0].
    SlideScroolView* shortRow = makeList(SCROOLVIEW_HORIZONTAL, 5);
    // Unbounded, this throw would travel 800 points; it stops at the row's minimum, and the throw
    // back stops at 0.
    throwAlongX(250, -400, 6);
    frame(40);
    EXPECT_NEAR(x(shortRow), -220, 0.01f);
    throwAlongX(150, 400, 6);
    frame(40);
    EXPECT_NEAR(x(shortRow), 0, 0.01f);
}

TEST_F(SlideScroolViewTest, TheSettleOvershootsALittleBeforeItRests)
{
    SlideScroolView* list = makeList(SCROOLVIEW_HORIZONTAL, 40);
    throwAlongX(250, -100, 6);  // to -250 in 0.5 s
    float furthest = 0;
    for (int i = 0; i < 40; ++i) {
        frame();
        // The overshoot is gone by the time the list rests, so the position is sampled after every
        // frame.
        furthest = std::min(furthest, x(list));
    }
    EXPECT_LT(furthest, -251);
    EXPECT_NEAR(x(list), -250, 0.01f);
}

TEST_F(SlideScroolViewTest, ADragPullsUpToOneViewPastTheEndAndSettlesBack)
{
    SlideScroolView* list = makeList(SCROOLVIEW_HORIZONTAL, 5);
    touch(engine::TouchPhase::Began, 150, 150);
    for (int step = 1; step <= 10; ++step) {
        frame();
        touch(engine::TouchPhase::Moved, 150 + step * 50, 150);
    }
    // The limit is the maximum of 0 plus the view length of 300. The move callback still fires for
    // the steps that no longer shift the list.
    EXPECT_FLOAT_EQ(x(list), 300);  // 500 pulled, one view length allowed
    EXPECT_EQ(log_->moves, 10);
    frame(60);  // a slow release
    touch(engine::TouchPhase::Ended, 650, 150);
    frame(40);
    EXPECT_NEAR(x(list), 0, 0.01f);
}

TEST_F(SlideScroolViewTest, AListShorterThanItsViewRestsAtItsStart)
{
    // Two items take 205 of 300 points, so there is nothing to scroll to and the throw has to come
    // back to 0.
    SlideScroolView* row = makeList(SCROOLVIEW_HORIZONTAL, 2);
    throwAlongX(250, -150, 6);
    frame(40);
    EXPECT_NEAR(x(row), 0, 0.01f);

    SlideScroolView* column = makeList(SCROOLVIEW_VERTICAL, 2, {100, 300}, {100, 100}, 5);
    // The target is far beyond the bounds on purpose; the list has to rest at 2 * 105 - 5 = 205
    // instead.
    column->doRunToPos(1000, 0.1f);
    frame(20);
    // The container's top is at maxMove: the last item's bottom edge on the view's bottom.
    EXPECT_NEAR(column->getm_pContainerLayer()->getPositionY(), 205, 0.01f);
    engine::Node* last = column->getm_pContainerLayer()->getChildren()[1];
    // A node's own origin is its lower left corner, so this maps the last item's bottom edge into
    // the view's coordinates, where 0 is the bottom.
    EXPECT_NEAR(column->convertToNodeSpace(last->convertToWorldSpace(engine::Vec2(0, 0))).y, 0, 0.01f);
}

TEST_F(SlideScroolViewTest, FourPointsIsATapOnTheItemFivePointsIsAThrow)
{
    SlideScroolView* list = makeList(SCROOLVIEW_HORIZONTAL, 5);
    // The second item covers x 205..305 on screen.
    touch(engine::TouchPhase::Began, 250, 150);
    frame();
    touch(engine::TouchPhase::Ended, 254, 150);
    EXPECT_EQ(log_->taps, std::vector<int>{11});
    // The list also takes over the tag of the tapped item.
    EXPECT_EQ(list->getTag(), 11);
    EXPECT_EQ(log_->ends, 0);

    touch(engine::TouchPhase::Began, 250, 150);
    frame();
    touch(engine::TouchPhase::Ended, 255, 150);
    // Still one tap, from the first touch: a release counts as a tap or as a throw, not both.
    EXPECT_EQ(log_->taps.size(), 1u);
    EXPECT_EQ(log_->ends, 1);
    // Outside the view the touch goes on below.
    tap(50, 50);
    EXPECT_EQ(floor_->began, 1);
}

TEST_F(SlideScroolViewTest, ItemsThatTakeTouchesGetEveryTouchOnTheView)
{
    SlideScroolView* list = makeList(SCROOLVIEW_HORIZONTAL, 1);
    TouchItem* item = TouchItem::create();
    item->setContentSize(engine::Size(100, 100));
    list->addNode(item);
    // The touch lands on the first item, a plain sprite at x 100..200, while the touch item sits
    // in the next slot. It still gets the touch, and the release after 20 points too, although
    // that is too far for a tap.
    touch(engine::TouchPhase::Began, 150, 150);
    touch(engine::TouchPhase::Moved, 170, 150);
    touch(engine::TouchPhase::Ended, 170, 150);
    EXPECT_EQ(item->began, 1);
    EXPECT_EQ(item->moved, 1);
    EXPECT_EQ(item->ended, 1);
}

TEST_F(SlideScroolViewTest, TheWheelScrollsTheListUnderThePointer)
{
    SlideScroolView* list = makeList(SCROOLVIEW_HORIZONTAL, 10);
    // The result tells whether a list took the wheel; a pointer outside the view leaves it unused.
    EXPECT_FALSE(engine::ScrollWheel::dispatch(engine::Vec2(50, 50), -1));
    EXPECT_TRUE(engine::ScrollWheel::dispatch(engine::Vec2(200, 150), -2));
    frame(30);
    EXPECT_NEAR(x(list), -2 * SlideScroolView::kWheelStep, 0.01f);
    // Five steps back from two steps in would pass the start by three, so the list stops at 0.
    EXPECT_TRUE(engine::ScrollWheel::dispatch(engine::Vec2(200, 150), 5));
    frame(30);
    EXPECT_NEAR(x(list), 0, 0.01f);
    list->removeFromParent();
    // A list has to drop its wheel listener when it leaves the scene, or later wheel turns would
    // still reach it.
    EXPECT_EQ(engine::ScrollWheel::listenerCount(), 0);
}

} // namespace
