// HudLayer: anger mode. The tap on the anger button (taken while at least one gauge segment
// is full) holds the hero and the enemies and opens the anger dialog; each of its eight boons
// costs one or two full segments, paid the moment it is chosen and given back when it is
// unchosen or the dialog is left; confirming applies the chosen boons. The first use is
// guided by a tutorial hint that lets only the first boon, then only the confirm button,
// take touches, with a line of text saying what to do.
#include "scene/HudLayer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "game/advance/CCObjectCache.h"
#include "scene/HelpShieldLayer.h"
#include "scene/HudLayerParts.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

using namespace hudparts;

namespace {

constexpr int kAngerDialogCacheKey = 6;
constexpr const char* kAngerDialogFile = "UI/Game_AngerDialog/Game_AngerDialog.ExportJson";
constexpr int kAngerTutorial = 114;
constexpr int kMarkTag = 7;  // the selection mark's pictures inside a show_%d widget
constexpr int kDimTag = 8;   // the black layer behind the dialog
// Full segments each boon costs; one table for choosing, unchoosing and leaving.
constexpr int kBoonCost[HudLayer::kAngerBoons] = {1, 1, 1, 1, 2, 2, 2, 2};
// The hero's anger use of each boon (5, the skill reset, is the HUD's own).
constexpr int kBoonUse[HudLayer::kAngerBoons] = {0, 1, 7, 2, 3, -1, 5, 4};

float segmentSize(const Hero* hero)
{
    const int points = hero ? hero->getm_nSkillPointNum() : 0;
    return points > 0 ? hero->getm_fMaxAnger() / static_cast<float>(points) : 0.0f;
}

// The number after the last "_" of a widget's name; -1 when there is none.
int choiceOfName(const std::string& name)
{
    const size_t cut = name.rfind('_');
    if (cut == std::string::npos || cut + 1 >= name.size()) return -1;
    char* end = nullptr;
    const long value = std::strtol(name.c_str() + cut + 1, &end, 10);
    return *end == '\0' && value >= 0 && value < HudLayer::kAngerBoons ? static_cast<int>(value) : -1;
}

// One step of the guided first use: the widget let through, where the hand swings and the
// text that says what to do (on a dark plate, between the dialog's two bottom buttons).
struct GuideStep {
    const char* widget;
    engine::Vec2 hand;
    const char* text;
    engine::Vec2 textAt;
};
const GuideStep kChooseStep = {"btn_0", engine::Vec2(207, 290), "hint_anger_choose.png", engine::Vec2(400, 96)};
const GuideStep kConfirmStep = {"Button_787_1", engine::Vec2(260, 54), "hint_anger_confirm.png", engine::Vec2(400, 96)};

void showGuide(HudLayer* hud, engine::UILayer* dialog, const GuideStep& step, int tag)
{
    engine::UIWidget* control = dialog ? dialog->getWidgetByName(step.widget) : nullptr;
    // A hint with nothing to let through would block the dialog for good: better to let the
    // dialog work unguided.
    if (!control) {
        engine::log("HudLayer: anger dialog has no \"%s\"; its guide is skipped", step.widget);
        return;
    }
    HelpShieldLayer* hint = HelpShieldLayer::create();
    if (!hint) return;
    hint->initLayer(control, "jx_dianji.png", step.hand);
    if (engine::Sprite* text = frameSprite(step.text, step.textAt)) {
        const engine::Size size = text->getContentSize();
        engine::LayerColor* plate =
            engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), size.width + 24, size.height + 8);
        plate->setPosition(step.textAt - engine::Vec2(size.width / 2 + 12, size.height / 2 + 4));
        hint->addChild(plate, 2, HudLayer::kAngerGuidePlateTag);
        hint->addChild(text, 3, HudLayer::kAngerGuideTextTag);
    }
    hud->addChild(hint, HelpShieldLayer::kTopZOrder, tag);
}

} // namespace

void HudLayer::wireAngerButton()
{
    if (!m_pAngerButton) return;
    m_pAngerButton->addReleaseListener([this](engine::UIWidget* sender) { onUseAngerPointCallBack(sender); });
}

engine::UILayer* HudLayer::angerDialog() const
{
    return dynamic_cast<engine::UILayer*>(getChildByTag(kAngerDialogTag));
}

void HudLayer::onUseAngerPointCallBack(engine::Ref*)
{
    StageScene* stage = StageScene::stageScene;
    if (!stage || angerDialog() || GameWorld::shared()->m_nGamingMode == 1) return;
    stage->setm_nGameState(GAME_STATE_PAUSE_HERO_ENEMY);

    engine::UILayer* dialog = nullptr;
    if (CCObjectCache* cache = GameWorld::shared()->getm_pUILayerCache())
        dialog = dynamic_cast<engine::UILayer*>(cache->getObj(kAngerDialogCacheKey));
    if (!dialog) {
        dialog = engine::UILayer::createWithFile(kAngerDialogFile);
        if (!dialog) {
            engine::log("HudLayer: no anger dialog layout; the battle goes on");
            stage->setm_nGameState(GAME_STATE_RUNNING);
            return;
        }
    }
    // Scaled about the middle of the screen.
    dialog->ignoreAnchorPointForPosition(false);
    dialog->setContentSize(engine::Size(800, 480));
    dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dialog->setPosition(engine::Vec2(400, 240));
    dialog->stopAllActions();
    dialog->setScale(1.0f);
    dialog->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.03f), engine::ScaleTo::create(0.1f, 0.98f),
                                                engine::ScaleTo::create(0.1f, 1.0f)}));
    addChild(dialog, kDialogZOrder, kAngerDialogTag);
    // Dimmed behind, as every pop-up; kept with the cached layout.
    if (!dialog->getChildByTag(kDimTag)) {
        engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), 2400, 1440);
        dim->setPosition(engine::Vec2(400 - 1200, 240 - 720));
        dialog->addChild(dim, -100, kDimTag);
    }

    if (auto* leave = dialog->getWidgetByName("Button_786_1"))
        leave->addReleaseListener([this](engine::UIWidget* w) { onExitUseAngerDialogPressed(w); });
    if (auto* yes = dialog->getWidgetByName("Button_787_1"))
        yes->addReleaseListener([this](engine::UIWidget* w) { onAngerDialogYesPressed(w); });
    char name[16];
    for (int i = 0; i < kAngerBoons; ++i) {
        std::snprintf(name, sizeof name, "btn_%d", i);
        if (auto* button = dialog->getWidgetByName(name))
            button->addReleaseListener([this](engine::UIWidget* w) { onAngerChooseSelectPressed(w); });
        m_aAngerChoose[i] = 0;
        std::snprintf(name, sizeof name, "show_%d", i);
        engine::UIWidget* show = dialog->getWidgetByName(name);
        if (!show) continue;
        show->setVisible(false);
        if (show->getChildByTag(kMarkTag)) continue;  // the cached layout keeps its marks
        const engine::Size size = show->getContentSize();
        engine::Node* mark = engine::Node::create();
        mark->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        engine::Sprite* turning = frameSprite("icon_fadong02.png", engine::Vec2());
        turning->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::RotateTo::create(5.0f, 180.0f), engine::RotateTo::create(5.0f, 360.0f))));
        mark->addChild(turning, 1);
        mark->addChild(frameSprite("icon_fadong.png", engine::Vec2()), 2);
        show->addChild(mark, 1, kMarkTag);
    }
    if (!GameWorld::shared()->isThisTeachingComplete(kAngerTutorial) && !getChildByTag(kAngerHintConfirmTag)) {
        removeChildByTag(kAngerHintFirstTag, true);
        showGuide(this, dialog, kChooseStep, kAngerHintFirstTag);
    }
}

void HudLayer::onAngerChooseSelectPressed(engine::Ref* sender)
{
    auto* widget = dynamic_cast<engine::UIWidget*>(sender);
    Hero* hero = stageHero();
    const int choice = widget ? choiceOfName(widget->getName()) : -1;
    if (!hero || choice < 0) return;
    const float segment = segmentSize(hero);
    const float price = static_cast<float>(kBoonCost[choice]) * segment;
    if (!m_aAngerChoose[choice] && price <= hero->getm_fCurAnger()) {
        m_aAngerChoose[choice] = 1;
        hero->reduceAnger(static_cast<int>(price));
    } else if (m_aAngerChoose[choice]) {
        m_aAngerChoose[choice] = 0;
        hero->addAnger(static_cast<int>(price));
    }
    updateAngerShow();
    if (!GameWorld::shared()->isThisTeachingComplete(kAngerTutorial) && getChildByTag(kAngerHintFirstTag)) {
        removeChildByTag(kAngerHintFirstTag, true);
        showGuide(this, angerDialog(), kConfirmStep, kAngerHintConfirmTag);
    }
}

void HudLayer::updateAngerShow()
{
    if (engine::UILayer* dialog = angerDialog()) {
        char name[16];
        for (int i = 0; i < kAngerBoons; ++i) {
            std::snprintf(name, sizeof name, "show_%d", i);
            if (engine::UIWidget* show = dialog->getWidgetByName(name)) show->setVisible(m_aAngerChoose[i] != 0);
        }
    }
    updateAngerView();
}

void HudLayer::onAngerDialogYesPressed(engine::Ref*)
{
    StageScene* stage = StageScene::stageScene;
    if (stage) stage->setm_nGameState(GAME_STATE_RUNNING);
    Hero* hero = stageHero();
    for (int i = 0; i < kAngerBoons; ++i) {
        if (!m_aAngerChoose[i]) continue;
        if (kBoonUse[i] < 0) endSkillCoolDowns();
        else if (hero) hero->useAnger(kBoonUse[i]);
    }
    if (hero) hero->add_Particle_1();
    removeChildByTag(kAngerDialogTag, false);  // the cached layout is shown again next time
    if (!GameWorld::shared()->isThisTeachingComplete(kAngerTutorial)) {
        removeChildByTag(kAngerHintFirstTag, true);
        removeChildByTag(kAngerHintConfirmTag, true);
        GameWorld::shared()->doCompleteTeachingType(kAngerTutorial);
        GameRecord::writeRMS();
    }
}

void HudLayer::onExitUseAngerDialogPressed(engine::Ref*)
{
    StageScene* stage = StageScene::stageScene;
    if (stage) stage->setm_nGameState(GAME_STATE_RUNNING);
    removeChildByTag(kAngerDialogTag, false);
    Hero* hero = stageHero();
    const float segment = segmentSize(hero);
    for (int i = 0; i < kAngerBoons; ++i) {
        if (!m_aAngerChoose[i]) continue;
        m_aAngerChoose[i] = 0;
        if (hero) hero->addAnger(static_cast<int>(static_cast<float>(kBoonCost[i]) * segment));
    }
    updateAngerView();
}
