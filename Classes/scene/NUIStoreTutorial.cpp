// The store's tutorial: each step is a hint that lets through only the touches on the widget
// it points at.
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"
#include "scene/HelpShieldLayer.h"
#include "scene/NUIStoreLayer.h"
#include "engine/Array.h"
#include "scene/advance/SlideScroolView.h"

namespace {

struct TeachingStep {
    int step;
    const char* widget;  // null: the second item of the gun list
    bool inSkillView;
    float handX, handY;
    int tag;
};

const TeachingStep kSteps[] = {
    {101, nullptr, false, 259, 270, 1003},
    {113, "btn_buy", false, 670, 165, 1004},
    {103, "btn_buy", false, 670, 165, 1005},
    {104, "btn_updateGunAttrib_0", false, 497, 206, 1006},
    {105, "btn_fire", false, 632, 109, 105},
    {106, "btn_skill", false, 243, 372, 1007},
    {107, "Button_122", true, 608, 160, 1008},
    {108, "btn_return", true, 686, 284, 1009},
    {109, "btn_fire", false, 632, 109, 109},
};

const TeachingStep* stepOf(int step)
{
    for (const TeachingStep& s : kSteps)
        if (s.step == step) return &s;
    return nullptr;
}

} // namespace

engine::Node* NUIStoreLayer::tutorialTarget(int step)
{
    const TeachingStep* s = stepOf(step);
    if (!s) return nullptr;
    if (!s->widget) {
        engine::Array* items = m_pGunList ? m_pGunList->getm_pAllNodes() : nullptr;
        return items && items->count() > 1 ? static_cast<engine::Node*>(items->objectAtIndex(1)) : nullptr;
    }
    if (s->inSkillView) return m_pSkillView ? m_pSkillView->getWidgetByName(s->widget) : nullptr;
    return getWidget(s->widget);
}

void NUIStoreLayer::showTeaching(int step)
{
    const TeachingStep* s = stepOf(step);
    if (!s || getChildByTag(s->tag)) return;
    engine::Node* target = tutorialTarget(step);
    if (!target) return;  // nothing to point at: the step waits for its widget
    addChild(HelpShieldLayer::create(target, engine::Vec2(s->handX, s->handY)), HelpShieldLayer::kTopZOrder, s->tag);
}

void NUIStoreLayer::removeHint(int tag)
{
    removeChildByTag(tag, true);
}

void NUIStoreLayer::completeTeaching(int step)
{
    GameWorld::shared()->doCompleteTeachingType(step);  // saves
}
