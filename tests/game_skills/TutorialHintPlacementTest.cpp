// Where the tutorials' hint texts land on screen: every text of the walking-and-shooting
// tutorial, the bomb tutorial and the anger dialog's guide, wherever it can show (the map's
// "walk here" text over the whole walk to its ring), must lie wholly inside the screen,
// clear of every HUD widget (and of the dialog it guides through), and above whatever
// stands on the map. The design is stretched over the window, so each check is made in
// the pixels of the design size and of a wide and a tall window too.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "SkillBattle.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "map/HTMXTiledMap.h"
#include "scene/HudFlyer.h"
#include "scene/HudWidgetNames.h"
#include "sprite/Hero.h"
#include "sprite/PropManager.h"

using namespace skillstest;

namespace {

struct Box {
    engine::Rect rect;
    std::string what;
};

struct WindowSize {
    const char* name;
    float width, height;
};
const WindowSize kWindows[] = {{"design", 800, 480}, {"wide", 2400, 1080}, {"tall", 1024, 768}};

// The node's own rectangle (content size from its origin) in world space.
engine::Rect worldRect(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[4] = {node->convertToWorldSpace(engine::Vec2(0, 0)),
                                     node->convertToWorldSpace(engine::Vec2(size.width, 0)),
                                     node->convertToWorldSpace(engine::Vec2(0, size.height)),
                                     node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string nameOf(const engine::Node* node)
{
    if (auto* widget = dynamic_cast<const engine::UIWidget*>(node)) return widget->getName();
    std::ostringstream out;
    out << typeid(*node).name() << " tag " << node->getTag();
    return out.str();
}

// Every visible thing drawn under `root` except the `skipped` subtrees; panels and
// backdrops (a quarter of the screen or more) are the ground the hints sit on, not widgets.
void collect(const engine::Node* node, const std::set<const engine::Node*>& skipped, std::vector<Box>& out)
{
    if (!node->isVisible() || skipped.count(node)) return;
    const engine::Size size = node->getContentSize();
    if (size.width > 1 && size.height > 1 && size.width * size.height < 800.0f * 480.0f / 4)
        out.push_back({worldRect(node), nameOf(node)});
    for (const engine::Node* child : node->getChildren()) collect(child, skipped, out);
}

bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

engine::Rect inPixels(const engine::Rect& r, const WindowSize& w)
{
    const float sx = w.width / 800.0f, sy = w.height / 480.0f;
    return engine::Rect(r.origin.x * sx, r.origin.y * sy, r.size.width * sx, r.size.height * sy);
}

// The hint's text lies inside the window and over none of `widgets`, at every window size.
void expectClear(const char* hint, const engine::Node* text, const std::vector<Box>& widgets, const std::string& where)
{
    ASSERT_NE(text, nullptr) << hint;
    const engine::Rect design = worldRect(text);
    ASSERT_GT(design.size.width, 1) << hint << ": the text has a picture";
    for (const WindowSize& window : kWindows) {
        const engine::Rect r = inPixels(design, window);
        EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= window.width &&
                    r.origin.y + r.size.height <= window.height)
            << hint << " leaves the " << window.name << " window " << where << " at (" << r.origin.x << ", "
            << r.origin.y << ") " << r.size.width << " x " << r.size.height;
        EXPECT_GE(r.size.height, 14.0f) << hint << " is too small to read in the " << window.name << " window";
        for (const Box& widget : widgets)
            EXPECT_FALSE(overlaps(r, inPixels(widget.rect, window)))
                << hint << " covers " << widget.what << " at (" << widget.rect.origin.x << ", " << widget.rect.origin.y
                << ") " << widget.rect.size.width << " x " << widget.rect.size.height << " in the " << window.name << " window "
                << where;
    }
}

// The HUD's widgets, leaving out every tutorial hint (fingers and arrows point at their
// widgets on purpose) and what `also` names.
std::vector<Box> hudWidgets(HudLayer* hud, std::set<const engine::Node*> also = {})
{
    for (int tag : {1114, 1115, 1116, 1117, 1118, 1119, 1129, 1130, HudLayer::kAngerHintFirstTag, HudLayer::kAngerHintConfirmTag})
        if (engine::Node* hint = hud->getChildByTag(tag)) also.insert(hint);
    std::vector<Box> boxes;
    for (const engine::Node* child : hud->getChildren()) collect(child, also, boxes);
    return boxes;
}

void selectFirstLevel(GameWorld* world, int small)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = small;
}

} // namespace

TEST(TutorialHints, TheWalkingAndShootingHintsStayClearOfTheHudAndInsideTheScreen)
{
    SkillBattle battle;
    battle.setUp = [](GameWorld* world) { selectFirstLevel(world, 0); };
    battle.at(kBattleUp, [](StageScene& stage) {
        ASSERT_EQ(stage.getm_nGameState(), GAME_STATE_TEACHING_MOVE);
        HudLayer* hud = stage.getm_pHud();
        for (bool desktop : {false, true}) {
            // The desktop texts are the longer ones.
            HudLayer::setDesktopHints(desktop);
            const char* where = desktop ? "(desktop text)" : "(touch text)";
            for (int tag : {1111, 1112, 1113}) stage.getm_pHTMXTiledMap()->removeChildByTag(tag, true);
            for (int tag : {1114, 1115, 1116, 1117, 1129, 1130}) hud->removeChildByTag(tag, true);
            HudLayer::onTeachMoveDialogClosed(hud);
            expectClear("the move text", hud->getChildByTag(1130), hudWidgets(hud), where);
            hud->showFireStickHint();
            expectClear("the shoot text", hud->getChildByTag(1115), hudWidgets(hud), where);
            hud->showReloadHint();
            expectClear("the reload text", hud->getChildByTag(1117), hudWidgets(hud), where);
        }
        HudLayer::setDesktopHints(false);
    });
    battle.run(kBattleUp + 1);
}

TEST(TutorialHints, TheWalkHereTextReadsOverTheMapAllTheWayToItsRing)
{
    SkillBattle battle;
    battle.setUp = [](GameWorld* world) { selectFirstLevel(world, 0); };
    battle.at(kBattleUp, [](StageScene& stage) {
        HTMXTiledMap* map = stage.getm_pHTMXTiledMap();
        Hero* hero = stage.getm_pHero();
        engine::Node* text = map->getChildByTag(1113);
        engine::Node* ring = map->getChildByTag(1111);
        ASSERT_TRUE(text && ring);
        const std::vector<Box> widgets = hudWidgets(stage.getm_pHud());
        const engine::Vec2 start = hero->getPosition(), end = ring->getPosition();
        for (int step = 0; step <= 20; ++step) {
            // The camera follows the hero as it walks to the ring.
            const engine::Vec2 at = start + (end - start) * (static_cast<float>(step) / 20.0f);
            hero->setPosition(at);
            map->setViewpointCenter(at);
            std::ostringstream where;
            where << "with the hero " << step * 5 << "% of the way";
            expectClear("the walk-here text", text, widgets, where.str());
        }
        // Nothing standing on the map is drawn over it.
        const engine::Rect textRect = worldRect(text);
        for (const engine::Node* thing : map->getChildren()) {
            if (thing == text || !thing->isVisible()) continue;
            const engine::Size size = thing->getContentSize();
            if (size.width <= 1 || size.height <= 1 || size.width * size.height > 800.0f * 480.0f / 4) continue;
            if (overlaps(worldRect(thing), textRect))
                EXPECT_LT(thing->getZOrder(), text->getZOrder()) << nameOf(thing) << " is drawn over the walk-here text";
        }
    });
    battle.run(kBattleUp + 1);
}

TEST(TutorialHints, TheBombHintStaysClearOfTheHudAndInsideTheScreen)
{
    SkillBattle battle;
    battle.setUp = [](GameWorld* world) {
        selectFirstLevel(world, 1);
        world->doCompleteTeachingType(111);
    };
    battle.at(kBattleUp, [](StageScene& stage) {
        ASSERT_EQ(stage.getm_nGameState(), GAME_STATE_TEACHING_BOMB_KILL);
        HudLayer* hud = stage.getm_pHud();
        for (bool desktop : {false, true}) {
            HudLayer::setDesktopHints(desktop);
            hud->removeChildByTag(1118, true);
            hud->removeChildByTag(1119, true);
            HudLayer::onTeachBombDialogClosed(hud);
            expectClear("the bomb text", hud->getChildByTag(1119), hudWidgets(hud), desktop ? "(desktop text)" : "(touch text)");
        }
        HudLayer::setDesktopHints(false);
    });
    battle.run(kBattleUp + 1);
}

TEST(TutorialHints, TheAngerGuidesTextsStayClearOfTheDialogAndTheHud)
{
    SkillBattle battle;
    const int open = kBattleUp + 2, settled = open + 30;
    battle.at(kBattleUp, [](StageScene& stage) { stage.getm_pHero()->setm_fCurAnger(stage.getm_pHero()->getm_fMaxAnger()); });
    battle.at(open, [](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        engine::UIWidget* anger = hud->getWidget(hudwidgets::kAnger);
        tapAt(anger->getParent()->convertToWorldSpace(anger->getPosition()));
    });
    battle.at(settled, [](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        engine::UILayer* dialog = hud->angerDialog();
        ASSERT_NE(dialog, nullptr);
        for (int tag : {HudLayer::kAngerHintFirstTag, HudLayer::kAngerHintConfirmTag}) {
            engine::Node* hint = hud->getChildByTag(tag);
            ASSERT_NE(hint, nullptr) << "guide step " << tag;
            expectClear(tag == HudLayer::kAngerHintFirstTag ? "the choose text" : "the confirm text",
                        hint->getChildByTag(HudLayer::kAngerGuideTextTag), hudWidgets(hud), "");
            if (tag == HudLayer::kAngerHintFirstTag) {
                engine::UIWidget* first = dialog->getWidgetByName("btn_0");
                tapAt(first->getParent()->convertToWorldSpace(first->getPosition()));
            }
        }
    });
    battle.run(settled + 1);
}

// The supplies banner is read the same way over the battle: at rest it covers no widget.
TEST(TutorialHints, TheSuppliesBannerRestsClearOfTheHud)
{
    SkillBattle battle;
    battle.at(kBattleUp, [](StageScene& stage) { stage.getm_pHud()->showDropGoodsTishi(); });
    battle.at(kBattleUp + 60, [](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        const engine::Node* banner = nullptr;
        for (const engine::Node* child : hud->getChildren())
            if (dynamic_cast<const HudFlyer*>(child)) banner = child;
        ASSERT_NE(banner, nullptr) << "the banner shows";
        expectClear("the supplies banner", banner, hudWidgets(hud, {banner}), "at rest");
    });
    battle.run(kBattleUp + 61);
}

// The gun-gift prompt waits for a gun button: its panel leaves every HUD control uncovered.
TEST(TutorialHints, TheGunGiftPromptLeavesTheGunButtonsAndSticksUncovered)
{
    SkillBattle battle;
    battle.at(kBattleUp, [](StageScene& stage) {
        GameWorld::shared()->m_aReservedA[0] = 1;  // gift 1 lies on the map
        stage.getm_pPropManager()->gunGiftTaken(1);
        HudLayer* hud = stage.getm_pHud();
        engine::Node* prompt = hud->getChildByTag(HudLayer::kGunGiftPromptTag);
        ASSERT_NE(prompt, nullptr);
        const engine::Node* panel = nullptr;  // the biggest picture of the prompt
        for (const engine::Node* child : prompt->getChildren())
            if (!panel || child->getContentSize().width > panel->getContentSize().width) panel = child;
        expectClear("the gun-gift panel", panel, hudWidgets(hud, {prompt}), "");
    });
    battle.run(kBattleUp + 1);
}
