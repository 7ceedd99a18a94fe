// Progress timers: the radial sweep (from 12 o'clock, clockwise), the bar, and the
// progress actions (including a zero duration and a restart from 100).
#include "RenderTestSupport.h"

#include "engine/ActionProgressTimer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <cmath>

using namespace engine;

namespace {

// Checks progress timers by their geometry, without drawing a pixel. The fixture gives each test a
// timer over a 100 x 100 picture, and shownArea() asks it for its quads and reduces them to an
// area and a bounding rectangle. The shape tests set a percentage and compare both, because
// neither alone fixes the shape: every quarter of the picture has the area 2500. The action test
// steps progress actions by hand and reads the percentage back.
class ProgressTimerTest : public render_test::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        static const uint8_t white[4] = {255, 255, 255, 255};
        texture_ = Texture2D::createWithRGBA(white, 1, 1, false);
        timer_ = ProgressTimer::create(Sprite::createWithTexture(texture_, Rect(0, 0, 1, 1)));
        timer_->getSprite()->setTextureRect(Rect(0, 0, 100, 100));  // a 100 x 100 picture
        // The timer was created while its sprite measured 1 x 1, so the sprite is handed over
        // again for the timer to take on the new size. The radial test begins by checking that it
        // did.
        timer_->setSprite(timer_->getSprite());
    }
    // Area of the drawn shape and the bounds of its points, in the timer's space.
    float shownArea(Rect* bounds = nullptr)
    {
        // buildQuads() is given no array size, so the array must have room for kMaxQuads. Only the
        // first n entries are filled in and may be read.
        Quad quads[ProgressTimer::kMaxQuads];
        const int n = timer_->buildQuads(quads);
        float area = 0;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (int i = 0; i < n; ++i) {
            // Triangle areas are added without their sign, so quads that overlapped would count
            // twice and push the sum above the expected area.
            area += render_test::quadArea(quads[i]);
            for (const QuadVertex* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
                minX = std::min(minX, v->position.x), maxX = std::max(maxX, v->position.x);
                minY = std::min(minY, v->position.y), maxY = std::max(maxY, v->position.y);
            }
        }
        // With no quads the bounds still hold their start values of 1e9 and -1e9, so an empty
        // rectangle is returned instead, as the case of 0 percent expects.
        if (bounds) *bounds = n ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
        return area;
    }
    Texture2D* texture_ = nullptr;
    ProgressTimer* timer_ = nullptr;
};

void expectRectNear(const Rect& expected, const Rect& actual)
{
    EXPECT_NEAR(expected.getMinX(), actual.getMinX(), 1e-3f);
    EXPECT_NEAR(expected.getMaxX(), actual.getMaxX(), 1e-3f);
    EXPECT_NEAR(expected.getMinY(), actual.getMinY(), 1e-3f);
    EXPECT_NEAR(expected.getMaxY(), actual.getMaxY(), 1e-3f);
}

} // namespace

TEST_F(ProgressTimerTest, RadialSweepStartsAtTwelveAndTurnsClockwise)
{
    EXPECT_EQ(Size(100, 100), timer_->getContentSize());
    struct Case {
        float percent;
        float area;
        Rect bounds;  // of the shown shape
    };
    // The picture has 10000 units of area, but the sweep goes by angle. 37.5 percent is 135
    // degrees: the upper-right quarter with 2500 plus the triangle from the centre to the
    // lower-right corner with 50 * 50 / 2 = 1250, together 3750.
    const Case cases[] = {
        {0, 0, Rect()},
        {12.5f, 1250, Rect(50, 50, 50, 50)},   // top-middle to the top-right corner
        {25, 2500, Rect(50, 50, 50, 50)},      // the upper-right quarter
        {37.5f, 3750, Rect(50, 0, 50, 100)},
        {50, 5000, Rect(50, 0, 50, 100)},      // the right half
        {75, 7500, Rect(0, 0, 100, 100)},
        {100, 10000, Rect(0, 0, 100, 100)},
        {140, 10000, Rect(0, 0, 100, 100)},    // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        timer_->setPercentage(c.percent);
        Rect bounds;
        EXPECT_NEAR(c.area, shownArea(&bounds), 0.5f);
        expectRectNear(c.bounds, bounds);
    }
    timer_->setReverseDirection(true);  // counter-clockwise: the upper-left quarter
    timer_->setPercentage(25);
    Rect bounds;
    EXPECT_NEAR(2500, shownArea(&bounds), 0.5f);
    expectRectNear(Rect(0, 50, 50, 50), bounds);
}

TEST_F(ProgressTimerTest, BarGrowsFromTheMidpointAlongTheChangingAxis)
{
    timer_->setType(ProgressTimerType::Bar);
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    };
    // A rate of 0 keeps that axis at full size. From the right, 30 percent starts at 100 - 30 =
    // 70. With both axes changing, 50 percent halves width and height, so a quarter of the area
    // remains.
    const Case cases[] = {
        {Vec2(0, 0.5f), Vec2(1, 0), 30, Rect(0, 0, 30, 100)},     // fills from the left
        {Vec2(1, 0.5f), Vec2(1, 0), 30, Rect(70, 0, 30, 100)},    // from the right
        {Vec2(0.5f, 0), Vec2(0, 1), 40, Rect(0, 0, 100, 40)},     // from the bottom
        {Vec2(0.5f, 0.5f), Vec2(1, 1), 50, Rect(25, 25, 50, 50)}, // from the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        timer_->setMidpoint(c.midpoint);
        timer_->setBarChangeRate(c.rate);
        timer_->setPercentage(c.percent);
        Rect bounds;
        EXPECT_NEAR(c.shown.size.width * c.shown.size.height, shownArea(&bounds), 0.5f);
        expectRectNear(c.shown, bounds);
    }
}

TEST_F(ProgressTimerTest, ShapeCarriesTheSpritesTextureCoordinatesAndTint)
{
    timer_->getSprite()->setColor(Color3B(255, 0, 0));
    timer_->setOpacity(128);
    timer_->setPercentage(25);
    Quad quads[ProgressTimer::kMaxQuads];
    // Has to stop the test when there are no quads, since quads[0] is read below.
    ASSERT_GT(timer_->buildQuads(quads), 0);
    // The top-right corner of the picture maps to the top-right of the texture rectangle.
    bool foundCorner = false;
    for (const QuadVertex* v : {&quads[0].bl, &quads[0].br, &quads[0].tl, &quads[0].tr}) {
        if (v->position == Vec2(100, 100)) {
            foundCorner = true;
            EXPECT_NEAR(100.0f, v->texCoord.x, 1e-3f);
            EXPECT_NEAR(0.0f, v->texCoord.y, 1e-3f);
        }
    }
    EXPECT_TRUE(foundCorner);
    // The colour comes from the sprite and the opacity from the timer, and both must meet in the
    // vertices.
    EXPECT_EQ(Color4B(255, 0, 0, 128), quads[0].bl.color);
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage)
{
    ProgressTo* to = ProgressTo::create(2.0f, 100);
    // The action is started a second time further down, so the test holds its own reference until
    // the release.
    to->retain();
    timer_->setPercentage(20);
    to->startWithTarget(timer_);
    to->step(0);
    EXPECT_FLOAT_EQ(20, timer_->getPercentage());
    // Half of the 2 seconds covers half of the way from 20 to 100: 20 + 80 / 2 = 60.
    to->step(1.0f);
    EXPECT_FLOAT_EQ(60, timer_->getPercentage());
    to->step(1.0f);
    EXPECT_FLOAT_EQ(100, timer_->getPercentage());
    EXPECT_TRUE(to->isDone());
    // A finished cool-down started again runs from 0.
    to->startWithTarget(timer_);
    to->step(0);
    EXPECT_FLOAT_EQ(0, timer_->getPercentage());
    to->release();

    // With a duration of 0 there is no fraction of time to compute, so a single step must reach
    // the end value and finish.
    ProgressTo* instant = ProgressTo::create(0.0f, 100);
    timer_->setPercentage(10);
    instant->startWithTarget(timer_);
    instant->step(1 / 60.0f);
    EXPECT_FLOAT_EQ(100, timer_->getPercentage());
    EXPECT_TRUE(instant->isDone());

    // Runs from its own start value, not from the 100 the timer shows by now: halfway from 80 to
    // 30 is 55.
    ProgressFromTo* fromTo = ProgressFromTo::create(1.0f, 80, 30);
    fromTo->startWithTarget(timer_);
    fromTo->step(0);
    fromTo->step(0.5f);
    EXPECT_FLOAT_EQ(55, timer_->getPercentage());
}
