// Coins, diamonds and supply boxes: flights, the pick-up radius, lifetimes and fades, and
// what each reaching the hero hands over.
#include "DropsTestSupport.h"

namespace dropstest {
namespace {

// 0.4 s at 60 frames a second. The coin is still appearing before each of these updates and on the
// ground after the last one.
constexpr int kFlightFrames = 24;  // 0.4 s

// The hero stands at the target all along, at most 50 from the start and so within the coin's
// reach of 100. That nothing is handed over before the landing shows that a flying coin cannot be
// taken.
TEST_F(DropsTest, CoinLandsTenBelowItsTargetAndIsTakenOnlyAfterItsFlight)
{
    struct Case {
        engine::Vec2 start, target;
    } cases[] = {
        {{200, 200}, {240, 170}},  // falling to the right
        {{200, 200}, {160, 230}},  // rising to the left
        {{200, 200}, {200, 200}},  // straight down onto its own spot
    };
    for (const Case& c : cases) {
        // The world is shared by the cases, so the last case's hit has to go before this one is
        // counted.
        world_.hits.clear();
        world_.hero = c.target;  // waiting where it lands
        Prop* coin = drops_->createCoins(c.start, c.target);
        ASSERT_NE(coin, nullptr);
        for (int f = 0; f < kFlightFrames; ++f) {
            EXPECT_EQ(coin->getm_eCurActionState(), PROP_APPEARING) << f;
            frame();
        }
        EXPECT_TRUE(world_.hits.empty());
        EXPECT_EQ(coin->getm_eCurActionState(), PROP_ON_GROUND);
        EXPECT_NEAR(coin->getPositionX(), c.target.x, 1e-3);
        // A target of (240, 170) puts the coin down at (240, 160).
        EXPECT_NEAR(coin->getPositionY(), c.target.y - 10, 1e-3);
        // The first update after the landing finds the hero 10 away and starts the flight to him.
        // The hit is counted only when that flight ends, six frames later.
        frame();
        EXPECT_EQ(coin->getm_eCurActionState(), PROP_PICKED);
        frames(6);  // the 0.1 s flight into the hero
        ASSERT_EQ(world_.hits.size(), 1u);
        EXPECT_EQ(world_.hits[0].kind, Prop::kCoin);
        EXPECT_FALSE(isLive(coin));
    }
}

// Works on plain points, so it needs neither the map nor the fixture. With a as a quarter of the
// sideways distance, a falling path puts its control points at a and 2a from the start, a rising
// one at 2a and 3a. Both lie above the start by three times the height difference. From (100, 100)
// to (60, 80), a is 10 and the rise 60, which gives (90, 160) and (80, 160).
TEST(DropBezier, ControlPointsRiseThreeTimesTheDropAndSpreadTowardTheEnd)
{
    struct Case {
        engine::Vec2 start, end, c1, c2;
    } cases[] = {
        {{100, 100}, {60, 80}, {90, 160}, {80, 160}},     // falls, to the left: a, 2a
        {{100, 100}, {140, 80}, {110, 160}, {120, 160}},  // falls, to the right
        {{100, 100}, {60, 120}, {80, 160}, {70, 160}},    // rises, to the left: 2a, 3a
        {{100, 100}, {140, 120}, {120, 160}, {130, 160}},
        {{100, 100}, {100, 80}, {100, 160}, {100, 160}},  // straight below
        {{100, 100}, {140, 100}, {110, 100}, {120, 100}}, // level: a flat path
    };
    for (const Case& c : cases) {
        engine::Vec2 c1, c2;
        EXPECT_TRUE(createTwoBezierPoint_dropGoods(c.start, c.end, c1, c2));
        EXPECT_FLOAT_EQ(c1.x, c.c1.x);
        EXPECT_FLOAT_EQ(c1.y, c.c1.y);
        EXPECT_FLOAT_EQ(c2.x, c.c2.x);
        EXPECT_FLOAT_EQ(c2.y, c.c2.y);
    }
}

TEST_F(DropsTest, PickUpRadiusIsStrictAndPerKind)
{
    // A row at exactly the radius is not taken: the distance has to be below 100 for coins and
    // diamonds, and below 50 for a supply box.
    struct Case {
        int kind;
        float distance;
        bool taken;
    } cases[] = {
        {Prop::kDiamond, 99.9f, true}, {Prop::kDiamond, 100.0f, false},
        {Prop::kCoin, 99.9f, true},    {Prop::kCoin, 100.0f, false},
        {DROP_ADD_HP, 49.9f, true},    {DROP_ADD_HP, 50.0f, false},
    };
    for (const Case& c : cases) {
        world_.hits.clear();
        const engine::Vec2 at(400, 400);
        // The coin is aimed 10 above the spot because it lands 10 below its target; all three
        // kinds then lie exactly at `at`, and c.distance is the true distance.
        Prop* prop = c.kind == Prop::kDiamond ? drops_->createSunShine(at, at)
                   : c.kind == Prop::kCoin    ? drops_->createCoins(at, engine::Vec2(at.x, at.y + 10))
                                              : drops_->createSupplyBox(c.kind, at, 0);
        ASSERT_NE(prop, nullptr);
        // The flight takes 24 frames, and the box needs one frame to start and 27 to burst.
        frames(40);  // past the coin's flight and the box's burst
        world_.hero = engine::Vec2(at.x + c.distance, at.y);
        frames(8);
        EXPECT_EQ(!world_.hits.empty(), c.taken) << c.kind << " at " << c.distance;
        EXPECT_EQ(isLive(prop), !c.taken);
        world_.hero = engine::Vec2(2000, 2000);
        if (isLive(prop)) {
            world_.hero = at;  // clear it away for the next case
            frames(8);
        }
    }
}

// Frames 1 to 500 on the ground use up the life, and frames 501 to 1100 are the fade. A coin's 24
// frames of flight come before that; a diamond lies on the ground from the start.
TEST_F(DropsTest, GroundLifetimeRunsFiveHundredFramesThenTenSecondsOfFade)
{
    for (int kind : {Prop::kCoin, Prop::kDiamond}) {
        SCOPED_TRACE(kind);
        world_.hits.clear();
        world_.hero = engine::Vec2(900, 700);
        const engine::Vec2 at(300, 300);
        Prop* prop = kind == Prop::kCoin ? drops_->createCoins(at, engine::Vec2(300, 310)) : drops_->createSunShine(at, at);
        if (kind == Prop::kCoin) frames(kFlightFrames);
        ASSERT_EQ(prop->getm_eCurActionState(), PROP_ON_GROUND);
        frames(500);
        // The life reaches 0 on frame 500, but the fade starts only with the next update.
        EXPECT_EQ(prop->getm_nLifeLength(), 0);
        EXPECT_EQ(prop->getm_eCurActionState(), PROP_ON_GROUND);
        frame();
        EXPECT_EQ(prop->getm_eCurActionState(), PROP_FADING);
        frames(300);  // half the fade: still there, half see-through, and still taken
        EXPECT_TRUE(isLive(prop));
        // Half of the full opacity of 255, with a little room for rounding and for the frame on
        // which the fade began.
        EXPECT_NEAR(prop->fadingPicture()->getOpacity(), 127, 3);
        world_.hero = prop->getPosition();
        // One frame to notice the hero and six for a coin's flight to him; a diamond is handed
        // over on the first.
        frames(7);
        ASSERT_EQ(world_.hits.size(), 1u);
        EXPECT_EQ(world_.hits[0].kind, kind);
        EXPECT_FALSE(isLive(prop));

        // One left alone fades away without a gain.
        world_.hits.clear();
        world_.hero = engine::Vec2(900, 700);
        prop = kind == Prop::kCoin ? drops_->createCoins(at, engine::Vec2(300, 310)) : drops_->createSunShine(at, at);
        // 1123 frames for a coin and 1099 for a diamond: one short of the end of the fade.
        frames((kind == Prop::kCoin ? kFlightFrames : 0) + 500 + 599);
        EXPECT_TRUE(isLive(prop));
        frame();
        EXPECT_FALSE(isLive(prop));
        EXPECT_TRUE(world_.hits.empty());
    }
}

// The second point passed to createSunShine is only stored, and the diamond stays at the first.
// Unlike a coin, it is handed over on the very frame the hero comes within reach, and the world is
// told where it lay so that the flight can start there.
TEST_F(DropsTest, DiamondStaysWhereTheEnemyFellAndFliesToTheHud)
{
    Prop* diamond = drops_->createSunShine(engine::Vec2(500, 300), engine::Vec2(560, 340));
    frames(30);
    EXPECT_EQ(diamond->getPosition(), engine::Vec2(500, 300));
    EXPECT_EQ(diamond->getm_pEndPos(), engine::Vec2(560, 340));
    world_.hero = engine::Vec2(520, 300);
    frame();
    ASSERT_EQ(world_.hits.size(), 1u);
    EXPECT_EQ(world_.hits[0].kind, Prop::kDiamond);
    ASSERT_EQ(world_.diamondsFlown.size(), 1u);
    EXPECT_EQ(world_.diamondsFlown[0], engine::Vec2(500, 300));
}

// Six diamonds are used because they are handed over at once, where a coin would first fly for six
// frames. The farthest, at (350, 300), is about 36 from the hero. Taking a drop removes it from
// the manager's list during the step, and this must not make the step skip its neighbour.
TEST_F(DropsTest, EveryCoinInReachIsTakenOnTheSameFrame)
{
    world_.hero = engine::Vec2(2000, 2000);
    for (int i = 0; i < 6; ++i) drops_->createSunShine(engine::Vec2(300 + 10 * i, 300), engine::Vec2(300, 300));
    frame();
    world_.hero = engine::Vec2(320, 320);
    frame();
    EXPECT_EQ(world_.hits.size(), 6u);
    EXPECT_EQ(drops_->getm_pProps()->count(), 0u);
}

TEST_F(DropsTest, SupplyBoxBurstsAfterItsDelayAndHandsOverItsGood)
{
    for (int kind = 0; kind <= Prop::kLastSupplyBox; ++kind) {
        SCOPED_TRACE(kind);
        world_.hits.clear();
        world_.banners = 0;
        const engine::Vec2 at(600, 300);
        world_.hero = at;  // waiting on the spot: nothing until the goods show
        Prop* box = drops_->createSupplyBox(kind, at, 5);
        // A delay of 5 lets five updates pass quietly, and the sixth opens the box.
        frames(5);
        EXPECT_EQ(world_.banners, 0);
        frame();  // the sixth update: banner and burst
        EXPECT_EQ(world_.banners, 1);
        EXPECT_TRUE(box->getm_pAnim()->isVisible());
        EXPECT_FALSE(box->getm_pSprite()->isVisible());
        // 20 of the burst's 27 frames: the hero stands on the box but gets nothing yet. The next
        // ten carry it past the end, and the good is taken as soon as it shows.
        frames(20);  // the burst lasts 0.45 s
        EXPECT_TRUE(world_.hits.empty());
        frames(10);
        EXPECT_TRUE(box->getm_pSprite()->isVisible());
        ASSERT_EQ(world_.hits.size(), 1u);
        EXPECT_EQ(world_.hits[0].kind, kind);
        // Only the box of coins carries an amount; for the other goods the kind says it all.
        EXPECT_EQ(world_.hits[0].value, kind == DROP_COINS ? PropManager::kCoinsInABox : 0);
        EXPECT_FALSE(isLive(box));
    }
}

TEST_F(DropsTest, UntouchedSupplyBoxLeavesAfterTenMinutesWithoutGain)
{
    world_.hero = engine::Vec2(2000, 2000);
    Prop* box = drops_->createSupplyBox(DROP_JIATELIN, engine::Vec2(600, 300), 0);
    // Ten minutes at 60 frames a second are 36000 frames. The further second leaves room for the
    // burst, which comes before the box lies on the ground.
    frames(60 * 600);
    EXPECT_TRUE(isLive(box));
    EXPECT_EQ(box->getm_eCurActionState(), PROP_ON_GROUND);
    frames(60);
    EXPECT_FALSE(isLive(box));
    EXPECT_TRUE(world_.hits.empty());
}

// A drop's depth is the largest int minus its height, so the lower one is drawn in front. The coin
// aimed at y 250 lands at 240, hence the 240 taken off. The bomb keeps the largest value itself,
// even though after 24 frames it has landed and is bursting.
TEST_F(DropsTest, DropsKeepTheDepthRuleAndFallingBombsStayOnTop)
{
    Prop* coin = drops_->createCoins(engine::Vec2(300, 300), engine::Vec2(320, 250));
    Prop* bomb = drops_->createFullScreenBomb2(engine::Vec2(300, 600), engine::Vec2(300, 300));
    frames(kFlightFrames);
    EXPECT_EQ(coin->getZOrder(), 2147483647 - 240);
    EXPECT_EQ(bomb->getZOrder(), 2147483647);
}

TEST_F(DropsTest, SupplyBoxRollFollowsItsChancesWithASeededGenerator)
{
    // The chances are percentages: a rocket chance of 1 gives about 100 boxes in ten thousand
    // rolls, and the last column takes whatever the others leave. With 30 and 30 the goods take
    // 6500, which leaves 3500.
    struct Case {
        int rocket, gatling;
        int expected[9];  // per DropGoodsType in ten thousand rolls, roughly
    } cases[] = {
        {1, 2, {100, 100, 100, 100, 100, 200, 100, 0, 9200}},
        {0, 0, {100, 100, 100, 100, 0, 0, 100, 0, 9500}},
        {30, 30, {100, 100, 100, 100, 3000, 3000, 100, 0, 3500}},
    };
    for (const Case& c : cases) {
        // Seeded anew for each case, so that its counts do not depend on the rolls before it.
        engine::srand48(5);
        int seen[9] = {};
        for (int i = 0; i < 10000; ++i) ++seen[drops_->rollSupplyBox(c.rocket, c.gatling)];
        for (int kind = 0; kind < 9; ++kind) {
            // A chance of zero has to give none at all. The others may be off by a quarter plus
            // 20, so 100 expected allows 55 to 145.
            if (c.expected[kind] == 0) EXPECT_EQ(seen[kind], 0) << kind;
            else EXPECT_NEAR(seen[kind], c.expected[kind], c.expected[kind] * 0.25 + 20) << kind;
        }
    }
    // The same seed gives the same boxes.
    engine::srand48(9);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) first.push_back(drops_->rollSupplyBox(1, 2));
    engine::srand48(9);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(drops_->rollSupplyBox(1, 2), first[i]);
}

// A chance of 100 for one good and 0 for the rest makes the roll certain, so no seed is needed.
// With all chances at 0 no box is made and the caller gets null.
TEST_F(DropsTest, AKilledEnemysBoxWaitsForItsDeathBeforeBursting)
{
    drops_->supplyBoxChances() = SupplyBoxChances{{0, 0, 0, 100, 0, 0, 0}};
    Prop* box = drops_->dropSupplyBox(engine::Vec2(600, 300), 0, 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getm_nClass_Id(), DROP_ADD_HP);
    // As with a box made directly, the whole delay passes first and the banner comes on the update
    // after it.
    frames(PropManager::kSupplyBoxDelayFrames);
    EXPECT_EQ(world_.banners, 0);
    frame();
    EXPECT_EQ(world_.banners, 1);
    drops_->supplyBoxChances() = SupplyBoxChances{{0, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(drops_->dropSupplyBox(engine::Vec2(600, 300), 0, 0), nullptr);
}

} // namespace
} // namespace dropstest
