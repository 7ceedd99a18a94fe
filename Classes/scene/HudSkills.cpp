// HudLayer: the two skill buttons (freeze and bomb) at their layout places, with the stage
// as their target. Both start cooling down as the battle starts, except the bomb in the bomb
// tutorial, which is ready at once.
#include "scene/HudLayer.h"

#include "data/GameWorld.h"
#include "engine/UIWidget.h"
#include "game/advance/XSkillButton.h"
#include "scene/HudLayerParts.h"
#include "scene/HudWidgetNames.h"
#include "scene/StageScene.h"

using namespace hudparts;

namespace {
constexpr float kFirstCoolDown = 20.0f;
}

void HudLayer::initSkillButtons()
{
    StageScene* stage = StageScene::stageScene;
    if (!stage) return;
    const float coolDown = GameWorld::shared()->getCurSkillUpdateValue(2);
    struct Skill {
        const char* place;
        const char* frame;
        SEL_MenuHandler click, cooled;
        XSkillButton** button;
    };
    const Skill skills[2] = {
        {hudwidgets::kFreeze, "icon_bdjn.png", menu_selector(StageScene::onFrozenSkillClick),
         menu_selector(StageScene::onFrozenSkillCoolDown), &m_pFreezeButton},
        {hudwidgets::kBomb, "icon_hzjn.png", menu_selector(StageScene::onBombSkillClick),
         menu_selector(StageScene::onBombSkillCoolDown), &m_pBombButton},
    };
    for (const Skill& skill : skills) {
        XSkillButton* button = XSkillButton::create(coolDown, frameNamed(skill.frame), stage, skill.click, skill.cooled);
        if (!button) continue;
        if (engine::UIWidget* place = getWidget(skill.place)) button->setPosition(place->getPosition());
        addChild(button, 90);
        *skill.button = button;
    }
    const bool bombTutorial = stage->getm_nGameState() == GAME_STATE_TEACHING_BOMB_KILL;
    if (m_pFreezeButton) m_pFreezeButton->setProgressRunAction(kFirstCoolDown);
    if (m_pBombButton) m_pBombButton->setProgressRunAction(bombTutorial ? 0.0f : kFirstCoolDown);
}

void HudLayer::endSkillCoolDowns()
{
    if (m_pBombButton) m_pBombButton->setProgressRunAction(0);
    if (m_pFreezeButton) m_pFreezeButton->setProgressRunAction(0);
}
