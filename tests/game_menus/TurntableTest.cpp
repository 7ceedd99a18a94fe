// The scene carousel: its ring layout and depth look, taps that turn an item to the front,
// throws that always end with an item exactly in front, and touches outside its area.
#include <cmath>
#include <vector>

#include "MenuTestSupport.h"
#include "engine/Array.h"
#include "engine/Sprite.h"
#include "scene/advance/Turntable.h"

namespace {

using menutest::SceneTest;

// Records the carousel's two callbacks.
class CarouselLog : public engine::Ref {
public:
    std::vector<int> clicks;
    std::vector<int> shows;
    void click(int index) { clicks.push_back(index); }
    void show(int index) { shows.push_back(index); }
};

class TurntableTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        log_ = new CarouselLog();
        carousel_ = makeCarousel(6);
        scene_->addChild(carousel_);
        frame();
    }
    void TearDown() override
    {
        log_->release();
        SceneTest::TearDown();
    }
    Turntable* makeCarousel(int count)
    {
        engine::Array* items = engine::Array::create();
        for (int i = 0; i < count; ++i) items->addObject(engine::Sprite::createWithSpriteFrame(menutest::solidFrame(120, 80)));
        Turntable* carousel = Turntable::create();
        carousel->setPosition(400, 245);
        carousel->initLayer(engine::Rect(0, 80, 800, 320), items, 225, 80, turntable_selector(CarouselLog::click),
                            turntable_selector(CarouselLog::show), log_);
        return carousel;
    }
    // Where an item at this ring angle stands on screen.
    engine::Vec2 onScreen(float degrees) const
    {
        const float radians = degrees / 57.29578f;
        return carousel_->convertToWorldSpace(carousel_->getPosition() +
                                              engine::Vec2(225 * std::cos(radians), 80 * std::sin(radians)));
    }
    // Every item stands on one of the six slots (270 + k * 60 degrees).
    bool allOnSlots() const
    {
        for (int i = 0; i < carousel_->getItemCount(); ++i) {
            const float offset = std::fmod(carousel_->getRotateFromPos(carousel_->getItem(i)) + 90.0f + 0.25f, 60.0f);
            if (offset > 0.5f) return false;
        }
        return true;
    }
    int itemInFront() const
    {
        for (int i = 0; i < carousel_->getItemCount(); ++i)
            if (std::fabs(carousel_->getRotateFromPos(carousel_->getItem(i)) - 270.0f) < 0.5f) return i;
        return -1;
    }

    CarouselLog* log_ = nullptr;
    Turntable* carousel_ = nullptr;
};

TEST_F(TurntableTest, ItemsFollowCounterClockwiseFromTheFrontShrinkingAndDarkeningWithDepth)
{
    const float degrees[] = {-90, -30, 30, 90, 150, 210};
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* item = carousel_->getItem(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(item->getTag(), i);
        const float radians = degrees[i] / 57.29578f;
        EXPECT_NEAR(item->getPositionX(), 400 + 225 * std::cos(radians), 0.01f);
        EXPECT_NEAR(item->getPositionY(), 245 + 80 * std::sin(radians), 0.01f);
    }
    // Front: full size and bright; back: 0.48 and grey 64; the sides mirror each other and
    // shrink and darken towards the back.
    auto scale = [this](int i) { return carousel_->getItem(i)->getScale(); };
    auto grey = [this](int i) { return static_cast<int>(carousel_->getItem(i)->getColor().r); };
    EXPECT_NEAR(scale(0), 0.98f, 0.001f);
    EXPECT_EQ(grey(0), 255);
    EXPECT_NEAR(scale(3), 0.48f, 0.001f);
    EXPECT_EQ(grey(3), 64);
    EXPECT_EQ(carousel_->getItem(3)->getColor().b, 64);
    EXPECT_NEAR(scale(1), scale(5), 0.001f);
    EXPECT_NEAR(scale(2), scale(4), 0.001f);
    EXPECT_EQ(grey(1), grey(5));
    EXPECT_GT(scale(0), scale(1));
    EXPECT_GT(scale(1), scale(2));
    EXPECT_GT(scale(2), scale(3));
    EXPECT_GT(grey(1), grey(2));
    EXPECT_GT(grey(2), grey(3));
    // Lower items draw over higher ones.
    EXPECT_GT(carousel_->getItem(0)->getZOrder(), carousel_->getItem(1)->getZOrder());
    EXPECT_GT(carousel_->getItem(1)->getZOrder(), carousel_->getItem(3)->getZOrder());
    EXPECT_EQ(carousel_->getCurShowItem(), 0);
}

TEST_F(TurntableTest, AnItemThatIsNoSpriteIsReportedAndNothingIsLaidOut)
{
    engine::LogCapture capture;
    engine::Array* items = engine::Array::create();
    items->addObject(engine::Sprite::create());
    items->addObject(engine::Node::create());
    Turntable* carousel = Turntable::create();
    EXPECT_FALSE(carousel->initLayer(engine::Rect(0, 0, 800, 480), items, 225, 80, nullptr, nullptr, nullptr));
    EXPECT_TRUE(capture.contains("element type is wrong!"));
    EXPECT_EQ(carousel->getItemCount(), 0);
}

TEST_F(TurntableTest, IndexesFoldIntoTheRing)
{
    const int cases[][2] = {{0, 0}, {5, 5}, {6, 0}, {-1, 5}, {-7, 5}, {13, 1}};
    for (const auto& c : cases) EXPECT_EQ(carousel_->getRightIndex(c[0]), c[1]) << c[0];
}

TEST_F(TurntableTest, ATapOnASideItemTurnsItToTheFrontInAThirdOfASecond)
{
    const engine::Vec2 side = onScreen(-30);  // item 1
    tap(side.x, side.y);
    EXPECT_EQ(log_->clicks, std::vector<int>{1});
    EXPECT_TRUE(carousel_->getIsMoving());
    frame(10);
    EXPECT_TRUE(log_->shows.empty());
    frame(10);
    EXPECT_EQ(log_->shows, std::vector<int>{1});
    EXPECT_FALSE(carousel_->getIsMoving());
    EXPECT_EQ(carousel_->getCurShowItem(), 1);
    EXPECT_EQ(itemInFront(), 1);
    EXPECT_TRUE(allOnSlots());
    // Now at the front the item is drawn full size and bright.
    frame();
    EXPECT_NEAR(carousel_->getItem(1)->getScale(), 0.98f, 0.001f);
    EXPECT_EQ(carousel_->getItem(1)->getColor().g, 255);
}

TEST_F(TurntableTest, AThrowAlwaysEndsWithAnItemExactlyInFront)
{
    // Drag along the lower half at different speeds; each throw stops between slots.
    const float drags[] = {60, 140, 260, -90, -200};
    for (float drag : drags) {
        SCOPED_TRACE(drag);
        log_->shows.clear();
        touch(engine::TouchPhase::Began, 400, 150);
        for (int step = 1; step <= 6; ++step) {
            frame();
            touch(engine::TouchPhase::Moved, 400 + drag * step / 6.0f, 150);
        }
        touch(engine::TouchPhase::Ended, 400 + drag, 150);
        frame(90);
        EXPECT_FALSE(carousel_->getIsMoving());
        EXPECT_TRUE(allOnSlots());
        ASSERT_FALSE(log_->shows.empty());
        EXPECT_EQ(log_->shows.back(), itemInFront());
        EXPECT_EQ(carousel_->getCurShowItem(), itemInFront());
    }
}

TEST_F(TurntableTest, ATurnUnderFiveDegreesIsNotAnimatedButStillReportsTheFrontItem)
{
    // A slow 15-point drag below the items: it hits no item, so it is a throw, and its
    // snap back is under 5 degrees.
    touch(engine::TouchPhase::Began, 400, 100);
    frame(30);
    touch(engine::TouchPhase::Moved, 415, 100);
    frame(30);
    touch(engine::TouchPhase::Ended, 415, 100);
    ASSERT_EQ(log_->shows.size(), 1u);
    EXPECT_EQ(log_->shows[0], 0);
    frame(30);
    EXPECT_EQ(itemInFront(), 0);
    EXPECT_TRUE(allOnSlots());
}

TEST_F(TurntableTest, TouchesOutsideItsAreaOrWhileHiddenGoOnBelow)
{
    tap(400, 40);
    EXPECT_EQ(floor_->began, 1);
    carousel_->getItem(2)->setVisible(false);
    tap(400, 200);
    EXPECT_EQ(floor_->began, 2);
    EXPECT_TRUE(log_->clicks.empty());
}

} // namespace
