// Gun gifts: placed on the map's gift points by their saved states, taken by walking up, the
// battle paused while the gun is offered and resumed however the offer ends; and the bomb
// skill's falling bombs, which nobody picks up.
#include "DropsTestSupport.h"

namespace dropstest {
namespace {

// Gift points of the test map: ids 1, 2 and 7 at x 300, 500 and 700.
TEST_F(DropsTest, GiftsArePlacedByTheirSavedStates)
{
    struct Case {
        std::map<int, int> before;
        std::vector<int> kinds;  // placed, in point order
        std::map<int, int> after;
    } cases[] = {
        {{}, {46, 47, DROP_ADD_HURT}, {{1, 1}, {2, 1}}},  // an unknown id gives a plain box
        {{{1, 1}, {2, 1}}, {46, 47, DROP_ADD_HURT}, {{1, 1}, {2, 1}}},
        {{{1, 2}}, {}, {{1, 2}}},  // a collected first gift keeps the later points empty
        {{{2, 2}}, {46}, {{1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        PropManager visit(map_, &world_);
        world_.giftStates = c.before;
        visit.placeGunGifts();
        std::vector<int> kinds;
        for (unsigned int i = 0; i < visit.getm_pProps()->count(); ++i)
            kinds.push_back(static_cast<Prop*>(visit.getm_pProps()->objectAtIndex(i))->getm_nClass_Id());
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(world_.giftStates, c.after);
        for (unsigned int i = 0; i < visit.getm_pProps()->count(); ++i)
            static_cast<Prop*>(visit.getm_pProps()->objectAtIndex(i))->removeFromParent();
    }
}

TEST_F(DropsTest, TakingAGiftPausesTheBattleAndEveryEndingResumesIt)
{
    enum Ending { IntoSlotInHand, IntoOtherSlot, Declined, CannotOffer, ResumedElsewhere };
    struct Case {
        Ending ending;
        int refreshes;
        int stateAfter;
    } cases[] = {
        {IntoSlotInHand, 1, 2}, {IntoOtherSlot, 0, 2}, {Declined, 0, 1}, {CannotOffer, 0, 1}, {ResumedElsewhere, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ending));
        FakeWorld world;
        world.hero = engine::Vec2(100, 700);
        world.inHand = 1;
        world.canOffer = c.ending != CannotOffer;
        PropManager visit(map_, &world);
        visit.placeGunGifts();
        Prop* gift = static_cast<Prop*>(visit.getm_pProps()->objectAtIndex(1));  // gift 2 at (500, 300)
        visit.update(kFrame);
        EXPECT_EQ(world.pauses, 0);

        world.hero = gift->getPosition() + engine::Vec2(20, 20);
        visit.update(kFrame);
        EXPECT_EQ(visit.getm_pProps()->indexOfObject(gift), engine::Array::InvalidIndex);  // gone at once
        EXPECT_EQ(world.pauses, 1);
        ASSERT_EQ(world.offers.size(), 1u);
        EXPECT_EQ(world.offers[0], GUN_SANDAN_1);

        switch (c.ending) {
        case IntoSlotInHand:
            EXPECT_FALSE(visit.putGiftIntoSlot(4));  // pick-up slots are not offered
            EXPECT_EQ(world.resumes, 0);
            EXPECT_TRUE(visit.putGiftIntoSlot(1));
            break;
        case IntoOtherSlot:
            EXPECT_TRUE(visit.putGiftIntoSlot(3));
            break;
        case Declined:
            visit.declineGift();
            break;
        case CannotOffer:
            break;
        case ResumedElsewhere:  // the pause dialog's resume: the next frame withdraws the offer
            visit.update(kFrame);
            break;
        }
        EXPECT_FALSE(visit.isGunGiftOffered());
        EXPECT_EQ(world.resumes, c.ending == ResumedElsewhere ? 0 : 1);
        EXPECT_EQ(world.offersClosed, 1);
        EXPECT_EQ(world.refreshes, c.refreshes);
        EXPECT_EQ(world.slotChanges.size(), c.stateAfter == 2 ? 1u : 0u);
        EXPECT_EQ(world.gunGiftState(2), c.stateAfter);
        // Nothing more is resumed or offered later.
        visit.declineGift();
        EXPECT_FALSE(visit.putGiftIntoSlot(0));
        EXPECT_EQ(world.resumes, c.ending == ResumedElsewhere ? 0 : 1);
        for (unsigned int i = 0; i < visit.getm_pProps()->count(); ++i)
            static_cast<Prop*>(visit.getm_pProps()->objectAtIndex(i))->removeFromParent();
    }
}

TEST_F(DropsTest, ACollectedGiftStaysCollectedOnTheNextVisit)
{
    {
        PropManager first(map_, &world_);
        first.placeGunGifts();
        world_.hero = static_cast<Prop*>(first.getm_pProps()->objectAtIndex(0))->getPosition();
        first.update(kFrame);
        ASSERT_TRUE(first.putGiftIntoSlot(0));
        ASSERT_EQ(world_.slotChanges.size(), 1u);
        EXPECT_EQ(world_.slotChanges[0].gun, GUN_JIQIANG_1);
        for (unsigned int i = 0; i < first.getm_pProps()->count(); ++i)
            static_cast<Prop*>(first.getm_pProps()->objectAtIndex(i))->removeFromParent();
    }
    PropManager second(map_, &world_);
    second.placeGunGifts();
    EXPECT_EQ(second.getm_pProps()->count(), 0u);
    EXPECT_EQ(world_.gunGiftState(1), 2);
}

TEST_F(DropsTest, FallingBombDropsBurstsAndLeavesWithoutTouchingTheHero)
{
    world_.hero = engine::Vec2(300, 300);  // right under it
    Prop* bomb = drops_->createFullScreenBomb2(engine::Vec2(300, 600), engine::Vec2(300, 300));
    EXPECT_EQ(bomb->getm_eCurActionState(), PROP_FALLING);
    frames(9);
    EXPECT_GT(bomb->getPositionY(), 300);
    EXPECT_LT(bomb->getPositionY(), 600);
    frames(9);  // 0.3 s
    EXPECT_EQ(bomb->getm_eCurActionState(), PROP_EXPLODING);
    EXPECT_EQ(bomb->getPosition(), engine::Vec2(300, 300));
    frames(71);
    EXPECT_TRUE(isLive(bomb));
    frames(2);  // the 1.2 s burst is over
    EXPECT_FALSE(isLive(bomb));
    EXPECT_TRUE(world_.hits.empty());
}

TEST_F(DropsTest, PausedBattleFreezesTheDrops)
{
    // The drops move only in the manager's step: a frame routine that does not run (a
    // paused battle) leaves every counter and flight where it was.
    Prop* coin = drops_->createCoins(engine::Vec2(300, 300), engine::Vec2(360, 300));
    frames(10);
    const engine::Vec2 at = coin->getPosition();
    for (int i = 0; i < 120; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(coin->getPosition(), at);
    EXPECT_EQ(coin->getm_eCurActionState(), PROP_APPEARING);
}

} // namespace
} // namespace dropstest
