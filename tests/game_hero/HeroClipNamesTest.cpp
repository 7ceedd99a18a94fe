// The hero's clip names and the gun-class predicates.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/GameTypes.h"
#include "game/utils/Tools.h"

namespace {

// Checks the lookups that turn a gun, a hero state and a direction into a clip name, and a gun
// number into its class. A few names are compared letter by letter, then a sweep over states,
// directions and guns counts the different names, so a missing or doubled one shows up. Where no
// clip exists, the string versions give an empty text and the pointer versions give nullptr.
struct GunClip {
    int gun, state, direction;
    const char* name;
};

TEST(HeroClipNames, GunClipsByClassStateAndDirection)
{
    // A name is built from class, firing and direction: GUN_JIQIANG_3 with HERO_WALK_FIRE and
    // DIR_ZSHANG2 gives jq, fire and zs2. The tier of the gun leaves no trace in it.
    const GunClip cases[] = {
        {GUN_JIQIANG_3, HERO_WALK_FIRE, DIR_ZSHANG2, "jq_fire_zs2"},
        {GUN_JIATELING, HERO_STAND, DIR_YXIA1, "jtl_yx1"},
        {GUN_SHOUQIANG_1, HERO_WALK, DIR_RIGHT, "sq_right"},  // walking holds the standing clip
        {GUN_SHOUQIANG_2, HERO_STAND, DIR_ZXIA3, "sq_zx3"},
        {GUN_HUOJIANTONG, HERO_STAND_FIRE, DIR_RIGHT, "rpg_fire_right"},
        {GUN_SANDAN_4, HERO_STAND, DIR_YSHANG3, "sdq_ys3"},
        {GUN_JUJI_1, HERO_WALK_FIRE, DIR_ZXIA1, "jjq_fire_zx1"},
        {GUN_JIQIANG_1, HERO_STAND, DIR_UP, "jq_up"},
    };
    for (const GunClip& c : cases)
        EXPECT_EQ(Tools::getGunAnimName(c.gun, c.state, c.direction), c.name) << c.name;
}

TEST(HeroClipNames, BodyClipsIgnoreFiring)
{
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HERO_STAND, DIR_DOWN), "stand_down");
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HERO_WALK, DIR_ZSHANG2), "walk_zshang2");
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HERO_STAND, DIR_YXIA3), "stand_yxia3");
    // Firing while standing uses the plain standing body; only the gun's clip shows the shot.
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HERO_STAND_FIRE, DIR_LEFT), "stand_left");
    EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HERO_WALK_FIRE, DIR_YSHANG1), "walk_yshang1");
}

TEST(HeroClipNames, NoNameForHurtDeathDiagonalsAndEmptySlots)
{
    for (int state : {HERO_HURT, HERO_DIE}) {
        EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(state, DIR_UP), "");
        EXPECT_EQ(Tools::getGunAnimName(GUN_JIQIANG_1, state, DIR_UP), "");
    }
    // 4 to 7 are the diagonals, while 20 and -1 lie just outside the valid directions 0 to 19.
    for (int direction : {4, 5, 6, 7, 20, -1}) {
        EXPECT_EQ(Tools::getHeroAnimNameFromStateADir(HERO_STAND, direction), "") << direction;
        EXPECT_EQ(Tools::getGunAnimName(GUN_JIQIANG_1, HERO_STAND, direction), "") << direction;
    }
    EXPECT_EQ(Tools::getGunAnimName(GUN_NONE, HERO_STAND, DIR_UP), "");
    EXPECT_EQ(Tools::gunAnimName(GUN_NONE, HERO_STAND, DIR_UP), nullptr);
}

TEST(HeroClipNames, ThirtyTwoBodyAndOneHundredNinetyTwoGunNamesAllDifferent)
{
    // Twenty directions less four diagonals leave 16. Standing and walking make 32 body names; six
    // gun classes, firing or not, make 16 x 6 x 2 = 192. The sets drop the repeats that come from
    // tiers and from states sharing a clip.
    std::set<std::string> body, gun;
    for (int d = 0; d < 20; ++d) {
        for (int state = HERO_STAND; state <= HERO_WALK_FIRE; ++state) {
            if (const char* name = Tools::heroAnimName(state, d)) body.insert(name);
            for (int g = 0; g < 18; ++g)
                if (const char* name = Tools::gunAnimName(g, state, d)) gun.insert(name);
        }
    }
    EXPECT_EQ(body.size(), 32u);
    EXPECT_EQ(gun.size(), 192u);
}

TEST(GunClasses, EveryGunInExactlyOneClassAndTheEmptySlotInNone)
{
    // The order matters: the index is compared with gun % 4 for the first four, and with gun - 12
    // for 16 and 17, which gives 4 and 5.
    bool (*const predicates[])(int) = {Tools::isShouQiang, Tools::isJiQiang, Tools::isSanDanQiang,
                                      Tools::isJujiQiang, Tools::isJiaTeLing, Tools::isHuojian};
    // Starts below the first gun and runs past 17, the last one, so numbers outside the range are
    // shown to belong to no class.
    for (int gun = -1; gun <= 23; ++gun) {
        int classes = 0, which = -1;
        for (int c = 0; c < 6; ++c)
            if (predicates[c](gun)) ++classes, which = c;
        if (gun >= 0 && gun <= 15) {
            EXPECT_EQ(classes, 1) << gun;
            EXPECT_EQ(which, gun % 4) << gun;  // value = 4 x (tier - 1) + family
        } else if (gun == 16 || gun == 17) {
            EXPECT_EQ(which, gun - 12) << gun;
        } else {
            EXPECT_EQ(classes, 0) << gun;
        }
    }
    // 13 = 4 x 3 + 1: fourth tier, family 1.
    EXPECT_TRUE(Tools::isJiQiang(13));
    EXPECT_FALSE(Tools::isJiQiang(17));
    EXPECT_FALSE(Tools::isShouQiang(22));
}

} // namespace
