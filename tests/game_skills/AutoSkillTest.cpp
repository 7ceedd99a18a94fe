// Timed boosts in a real battle: one runs 30 s and then its slot empties and its HUD icon
// turns grey on that frame; a second pick-up of the same kind restarts it; a heal or a gun
// pick-up changes no slot. The timers also run while the hero and enemies wait (state 9).
#include <gtest/gtest.h>

#include <string>

#include "SkillBattle.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UIImageView.h"
#include "sprite/Hero.h"

using namespace skillstest;

namespace {

// The frame the HUD's icon of slot `slot` shows is `frame`.
bool iconShows(StageScene& stage, int slot, const char* frame)
{
    const std::string name = "autoskill_" + std::to_string(slot);
    auto* icon = dynamic_cast<engine::UIImageView*>(stage.getm_pHud()->getWidget(name.c_str()));
    auto* sprite = icon ? dynamic_cast<engine::Sprite*>(icon->getRenderedNode()) : nullptr;
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

} // namespace

TEST(AutoSkills, ABoostRunsThirtySecondsAndARepeatRestartsIt)
{
    struct Case {
        int kind, slot;
        const char *on, *off;
        int state;
    };
    const Case cases[] = {{DROP_ADD_HURT, 0, "icon_jiagj.png", "icon_jiagj2.png", GAME_STATE_RUNNING},
                          {DROP_ADD_CRIT, 3, "icon_jiabj.png", "icon_jiabj2.png", GAME_STATE_PAUSE_HERO_ENEMY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        SkillBattle battle;
        bool onAtStart = false, onAtRestart = false, stillOn = false, offAfter = true, greyAfter = false;
        const int start = kBattleUp, restart = start + framesOf(10.0f);
        battle.at(start, [&](StageScene& stage) {
            stage.setm_nGameState(c.state);
            stage.getm_pHero()->setm_fMaxHP(1e7f);  // nothing ends the battle meanwhile
            stage.getm_pHero()->setm_fHP(1e7f);
            stage.addAutoSkill(c.kind);
            onAtStart = stage.isHasAutoSkill(c.kind) && iconShows(stage, c.slot, c.on);
        });
        battle.at(restart, [&](StageScene& stage) {
            stage.addAutoSkill(DROP_ADD_HP);       // a heal ...
            stage.addAutoSkill(DROP_JIATELIN);     // ... and a gun change no slot
            stage.addAutoSkill(c.kind);
            onAtRestart = stage.getAutoSkill(c.slot).m_fLeftTime == 30.0f;
            for (int other = 0; other < 4; ++other)
                if (other != c.slot) EXPECT_EQ(stage.getAutoSkill(other).m_eType, DROP_NONE) << "slot " << other;
        });
        const int end = restart + framesOf(30.0f);
        battle.at(end - 2, [&](StageScene& stage) { stillOn = stage.isHasAutoSkill(c.kind); });
        battle.at(end + 1, [&](StageScene& stage) {
            offAfter = stage.isHasAutoSkill(c.kind);
            greyAfter = iconShows(stage, c.slot, c.off);
        });
        battle.run(end + 2);

        EXPECT_TRUE(onAtStart) << "running, with its bright icon";
        EXPECT_TRUE(onAtRestart) << "a second pick-up restarts it at 30 s";
        EXPECT_TRUE(stillOn) << "still running just before 30 s after the restart";
        EXPECT_FALSE(offAfter) << "over at 30 s";
        EXPECT_TRUE(greyAfter) << "its icon grey";
    }
}
