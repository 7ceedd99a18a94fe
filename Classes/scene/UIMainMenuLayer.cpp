/*
 * Builds the title screen from a layout file and turns button releases into calls on this layer.
 * The handlers take one of three ways out: a scene change through GameWorld, a dialog added on top
 * of this layer, or a call to the platform through JniMethods. The game mode is set in GameWorld
 * before either play mode changes the scene, because it outlives this layer.
 */
#include "scene/UIMainMenuLayer.h"

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UIWidget.h"
#include "platform/JniMethods.h"
#include "platform/MusicHelper.h"
#include "scene/MainMenuCrowd.h"
#include "scene/UIAbout.h"
#include "scene/UIAchievementLayer.h"
#include "scene/UICheckLayer.h"
#include "scene/UISetDialog.h"

namespace {

void clickSound()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

} // namespace

engine::Scene* UIMainMenuLayer::scene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(UIMainMenuLayer::create());
    return scene;
}

bool UIMainMenuLayer::init()
{
    if (!UIBaseLayer::init()) return false;
    initWidget("UI/UI_MainMenuLayer/UI_MainMenuLayer.ExportJson");
    // The battle's hero and zombies stand on the painted street, under the buttons.
    if (engine::UIWidget* street = getWidget("Image_bg")) {
        if (MainMenuCrowd* crowd = MainMenuCrowd::create()) street->addChild(crowd, 1);
    }

    // Binds a button, found by its layout name, to a member function. A name the layout does not
    // have is skipped, so the remaining buttons still work. The listener keeps the raw this
    // pointer, so it must not be called after the layer is gone.
    auto wire = [this](const char* name, void (UIMainMenuLayer::*handler)()) {
        engine::UIButton* button = getButton(name);
        if (!button) return;
        button->setPressedActionEnabled(true);
        button->addReleaseListener([this, handler](engine::UIWidget*) { (this->*handler)(); });
    };
    wire("btn_start", &UIMainMenuLayer::onStartPressed);
    if (engine::UIButton* endless = getButton("btn_juqing")) {
        bool earned = PlayerData::shared()->isLevelHasComplete(0, 0, 2);
        endless->setVisible(earned);
        if (earned) wire("btn_juqing", &UIMainMenuLayer::onEndlessPressed);
    }
    wire("Button_About", &UIMainMenuLayer::onAboutPressed);
    wire("Button_moregame", &UIMainMenuLayer::onMoreGamesPressed);
    wire("btn_return", &UIMainMenuLayer::onExitPressed);
    // "btn_set" opens the settings dialog.
    if (engine::UIButton* settings = getButton("btn_set")) {
        settings->setPressedActionEnabled(true);
        settings->addReleaseListener([this](engine::UIWidget*) {
            clickSound();
            if (UISetDialog* dialog = UISetDialog::create()) addChild(dialog, 100);
        });
    }
    wire("Button_check", &UIMainMenuLayer::onCheckPressed);
    wire("btn_chengjiu", &UIMainMenuLayer::onAchievementPressed);
    return true;
}

// The first start skips the difficulty screen: it clears m_bFirstEnterGame, changes the strength
// value by -5 and goes to loading. With the flag cleared, later starts take the other path, to the
// difficulty choice.
void UIMainMenuLayer::onStartPressed()
{
    clickSound();
    GameWorld* world = GameWorld::shared();
    // Set ahead of the branch because both paths need mode 0, and an earlier endless start may
    // have left 1 in the shared world.
    world->setGamingMode(0);
    if (world->m_bFirstEnterGame) {
        world->m_bFirstEnterGame = false;
        MoneyData::shared()->alertStrengthValue(-5, true);
        world->replaceToLoading();
        return;
    }
    world->replaceToChooseDifficult();
}

void UIMainMenuLayer::onEndlessPressed()
{
    clickSound();
    if (!PlayerData::shared()->isLevelHasComplete(0, 0, 7)) return;
    GameWorld::shared()->setGamingMode(1);
    GameWorld::shared()->replaceToUIStore();
}

void UIMainMenuLayer::onCheckPressed()
{
    addChild(UICheckLayer::create());
}

void UIMainMenuLayer::onAchievementPressed()
{
    clickSound();
    // An achievement screen already held by GameWorld is used again. The cast gives null when
    // there is none or when it is of another type, and only then is a new one created.
    auto* screen = dynamic_cast<UIAchievementLayer*>(GameWorld::shared()->getm_pUIAchievementLayer());
    if (!screen) screen = UIAchievementLayer::create();
    if (screen) screen->openOver(this, 100);
}

void UIMainMenuLayer::onAboutPressed()
{
    addChild(UIAbout::create(), 100);
}

void UIMainMenuLayer::onMoreGamesPressed()
{
    JniMethods::showMoreGame();
}

void UIMainMenuLayer::onExitPressed()
{
    JniMethods::exitGame();
}

// The same button is wired to onExitPressed, so a back key that presses it ends in
// JniMethods::exitGame.
engine::Node* UIMainMenuLayer::backKeyButton() const
{
    return getWidget("btn_return");
}
