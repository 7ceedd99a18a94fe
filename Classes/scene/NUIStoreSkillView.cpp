// The store's skill view: the nine battle skills, raised grade by grade with coins and
// diamonds along their tree. The view is a prebuilt layout the store shows over itself.
#include <cstdio>
#include <string>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/Log.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILayer.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/Popup.h"
#include "game/advance/CCObjectCache.h"
#include "game/advance/StoreRules.h"
#include "platform/MusicHelper.h"
#include "scene/HelpShieldLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/StoreButtons.h"

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kLockedSkill{120, 120, 120};

// The index fills a %d in the name, so "btn_skill_%d" with 3 looks up btn_skill_3; a name without
// a placeholder ignores it. The result is null when there is no view, and callers also check it
// for a widget the layout lacks.
engine::UIWidget* viewWidget(engine::UILayer* view, const char* format, int index = 0)
{
    char name[32];
    std::snprintf(name, sizeof name, format, index);
    return view ? view->getWidgetByName(name) : nullptr;
}

void showInView(engine::UILayer* view, const char* name, bool visible)
{
    if (engine::UIWidget* widget = viewWidget(view, name)) widget->setVisible(visible);
}

void setText(engine::UILayer* view, const char* name, const std::string& text)
{
    if (engine::UIWidget* widget = viewWidget(view, name)) widget->setText(text);
}

} // namespace

bool NUIStoreLayer::isSkillUnClock(int skill)
{
    return StoreRules::isSkillUnlocked(skill);
}

void NUIStoreLayer::onSkillUpdatePressedCallBack()
{
    StoreButtons::playClick();
    // While the view hangs in this store under its tag, another tap only plays the click; going on
    // would restart the pop-in and add a node that already has a parent.
    if (getChildByTag(kSkillViewTag)) return;
    // The first opening asks the world's cache for object 3 and falls back to loading the layout
    // file; later openings reuse the retained pointer. If both fail, the store stays as it was and
    // tutorial step 106 is not completed.
    if (!m_pSkillView) {
        CCObjectCache* cache = GameWorld::shared()->getm_pUILayerCache();
        auto* view = cache ? dynamic_cast<engine::UILayer*>(cache->getObj(3)) : nullptr;
        if (!view) view = engine::UILayer::createWithFile("UI/UI_StoreLayer_SkillUp/UI_StoreLayer_SkillUp.ExportJson");
        if (!view) {
            engine::log("NUIStoreLayer: no skill view layout");
            return;
        }
        engine::retainAssign(m_pSkillView, view);
    }
    // A node can have only one parent, so the kept view has to leave a previous one before it is
    // added here.
    if (m_pSkillView->getParent()) m_pSkillView->removeFromParentAndCleanup(false);
    m_pSkillView->setScale(1.0f);
    runPopIn(m_pSkillView);
    addChild(m_pSkillView, 10, kSkillViewTag);
    wireSkillView();
    updateSkillLayer();
    // Opening the view is what completes step 106. The hint of step 107 comes last because it
    // points at Button_122 inside the view, and tutorialTarget() finds nothing there until
    // m_pSkillView is set.
    GameWorld* world = GameWorld::shared();
    if (!world->isThisTeachingComplete(106)) {
        completeTeaching(106);
        removeHint(1007);
        showTeaching(107);
    }
}

void NUIStoreLayer::wireSkillView()
{
    // The same view object is shown at every opening, so its buttons get their handlers once and
    // the flag turns later calls into no-ops.
    if (m_bSkillViewWired) return;
    m_bSkillViewWired = true;
    auto wire = [](engine::UIWidget* widget, std::function<void()> handler) {
        StoreButtons::onRelease(widget, std::move(handler));
    };
    wire(viewWidget(m_pSkillView, "btn_return"), [this] { onExitSkillUpdateLayer(); });
    wire(viewWidget(m_pSkillView, "Button_122"), [this] { onSKillUpdateLayerUpdatePressed(); });
    for (int skill = 0; skill < kSkillCount; ++skill) {
        engine::UIWidget* button = viewWidget(m_pSkillView, "btn_skill_%d", skill);
        if (button) button->setTag(skill);
        wire(button, [this, skill] { onSkillPressed(skill); });
    }
}

// A locked skill can be selected too: updateSkillLayer() then shows its name and text with the
// raise button disabled. An index outside 0 to kSkillCount - 1 leaves the selection as it was.
void NUIStoreLayer::onSkillPressed(int skill)
{
    StoreButtons::playClick();
    if (skill < 0 || skill >= kSkillCount) return;
    m_nSelectedSkill = skill;
    updateSkillLayer();
}

// Redraws the view from m_nSelectedSkill and the grades held by the world, so it has to run after
// a change to either. Before the first opening there is no view and the call does nothing.
void NUIStoreLayer::updateSkillLayer()
{
    if (!m_pSkillView) return;
    GameWorld* world = GameWorld::shared();
    const int s = m_nSelectedSkill;
    const int grade = world->getGradeOfSkillUpdate(s);
    for (int skill = 0; skill < kSkillCount; ++skill) {
        if (engine::UIWidget* button = viewWidget(m_pSkillView, "btn_skill_%d", skill))
            button->setColor(isSkillUnClock(skill) ? kWhite : kLockedSkill);
        if (engine::UIWidget* frame = viewWidget(m_pSkillView, "kuang_%d", skill)) frame->setVisible(skill == s);
    }
    // Everything is switched on first because the branches below only switch off; otherwise what
    // the previously selected skill hid would stay hidden. One group remains at the end: unclok
    // for a locked skill, full at the top grade, shengji in between.
    for (const char* group : {"shengji", "unclok", "full"}) showInView(m_pSkillView, group, true);
    auto* raise = dynamic_cast<engine::UIButton*>(viewWidget(m_pSkillView, "Button_122"));
    if (raise) raise->setEnabled(true);
    setText(m_pSkillView, "LabelAtlas_109", std::to_string(grade));
    char frame[32];
    // Picture names count from 1, so skill 0 loads jnzi_01.png and skill 8 loads jnzi_09.png.
    std::snprintf(frame, sizeof frame, "jnzi_0%d.png", s + 1);
    if (auto* name = dynamic_cast<engine::UIImageView*>(viewWidget(m_pSkillView, "img_skillName")))
        name->loadTexture(frame, engine::TextureResType::Frame);
    std::snprintf(frame, sizeof frame, "jnsm_0%d.png", s + 1);
    if (auto* text = dynamic_cast<engine::UIImageView*>(viewWidget(m_pSkillView, "ImageView_110")))
        text->loadTexture(frame, engine::TextureResType::Frame);

    if (!isSkillUnClock(s)) {
        showInView(m_pSkillView, "shengji", false);
        showInView(m_pSkillView, "full", false);
        if (raise) raise->setEnabled(false);
    } else if (StoreRules::isSkillAtTop(s)) {
        if (raise) raise->setEnabled(false);
        showInView(m_pSkillView, "shengji", false);
        showInView(m_pSkillView, "unclok", false);
        setText(m_pSkillView, "Label_116_1", world->getSkillUpdateInfoStrOfCURVALUE(s, SKILL_KIND_CURVALUE, grade));
    } else {
        // Puts the value at the current grade next to the value one grade up, for example grades 3
        // and 4, with the price of that step. The top grade was handled in the branch before, so
        // grade + 1 does not go past the last grade.
        showInView(m_pSkillView, "unclok", false);
        showInView(m_pSkillView, "full", false);
        setText(m_pSkillView, "Label_116", world->getSkillUpdateInfoStrOfCURVALUE(s, SKILL_KIND_CURVALUE, grade));
        setText(m_pSkillView, "Label_116_0", world->getSkillUpdateInfoStrOfCURVALUE(s, SKILL_KIND_CURVALUE, grade + 1));
        const Price price = StoreRules::skillPrice(s);
        setText(m_pSkillView, "LabelAtlas_123", std::to_string(price.coins));
        setText(m_pSkillView, "LabelAtlas_124", std::to_string(price.diamonds));
    }
}

void NUIStoreLayer::onSKillUpdateLayerUpdatePressed()
{
    Shortfall shortfall = Shortfall::None;
    // The rules decide whether the raise happens; this method only turns the result into feedback.
    // Done plays the level-up sound and animation, Short names the lacking currency, and another
    // refusal gets just the click.
    const StoreRules::RaiseResult result = StoreRules::raiseSkill(m_nSelectedSkill, &shortfall);  // saves
    if (result == StoreRules::RaiseResult::Done) {
        // The daily tasks hear of the raise (event 5) once the task tracker is in the game.
        MusicHelper::shared()->playEffect("raw/levelup.mp3");
        setm_bUpdateNextFPS(true);
        createUpdateAnimation();
    } else {
        StoreButtons::playClick();
        if (result == StoreRules::RaiseResult::Short)
            showCoinsZuanShiXunZhangNotEnough(shortfall == Shortfall::Coins ? 10 : 11);
    }
    // A raise changes the grade, the value texts and the price, may bring the skill to its top and
    // may unlock others, so the whole view is redrawn rather than single labels.
    updateSkillLayer();
    // Tag 1008 is the hint of step 107. It is emptied after a refused attempt as well, so a player
    // short of coins is not held at this button.
    if (!GameWorld::shared()->isThisTeachingComplete(107))
        if (auto* hint = dynamic_cast<HelpShieldLayer*>(getChildByTag(1008))) hint->removeAllDelegateAndSprite();
}

void NUIStoreLayer::onExitSkillUpdateLayer()
{
    StoreButtons::playClick();
    // Cleaned as it goes: a pop-in still running would otherwise wait, paused, on the kept
    // view for good and hold it (and its pictures) after the store is gone.
    if (m_pSkillView && m_pSkillView->getParent() == this) m_pSkillView->removeFromParentAndCleanup(true);
    GameWorld* world = GameWorld::shared();
    // The player may leave with the hint of step 107 (1008) or of step 108 (1009) still up, so
    // both go before step 109 points at the store's btn_fire.
    if (!world->isThisTeachingComplete(108)) {
        removeHint(1009);
        removeHint(1008);
        completeTeaching(108);
        showTeaching(109);
    }
}
