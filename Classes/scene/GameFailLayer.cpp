/*
 * Carries the player's choice from the built layout to the one ending that is taken. init wires
 * the three buttons and starts the per-frame update, which keeps the shown numbers in step with
 * GameWorld and MoneyData. The button handlers check the closing flag, act through the current
 * stage if there is one, and then call close, which sets that flag.
 */
#include "scene/GameFailLayer.h"

#include <functional>
#include <string>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "extension/advance/Popup.h"
#include "game/advance/CCObjectCache.h"
#include "scene/DialogKit.h"
#include "scene/StageScene.h"

bool GameFailLayer::init()
{
    if (!XUITouchDisLayer::init()) return false;
    addModalDimLayer(this);
    // The prebuilt layout of the battle side's cache, or the file when there is none.
    engine::UILayer* layout = nullptr;
    // This key means the fail layout only after addUILayerCache2Game; the menu side's cache keeps
    // the big-level layout under the same 5. An empty slot gives null and leads to the file.
    if (CCObjectCache* cache = GameWorld::shared()->getm_pUILayerCache())
        layout = dynamic_cast<engine::UILayer*>(cache->getObj(kLayoutCacheKey));
    if (!layout) layout = engine::UILayer::createWithFile("UI/Game_fail/Game_fail.ExportJson");
    initWidget(layout);
    if (getLayoutLayer()) addDelegate(getLayoutLayer());

    // The cached layout outlives this dialog: each new dialog rewires its buttons.
    auto wire = [this](const char* name, std::function<void()> press) {
        engine::UIButton* button = getButton(name);
        if (!button) return;
        button->setPressedActionEnabled(true);
        button->addReleaseListener([press](engine::UIWidget*) { press(); });
    };
    wire("rebitth", [this]() { onRevivePressed(); });
    wire("replay", [this]() { onReplayPressed(); });
    wire("returnT", [this]() { onReturnPressed(); });
    refresh();
    runPopIn(this);
    scheduleUpdate();
    return true;
}

void GameFailLayer::update(float)
{
    // The counts are read again each frame, so a change made elsewhere shows without any
    // notification.
    refresh();
}

void GameFailLayer::refresh()
{
    const int revives = GameWorld::shared()->m_nRebirthNum;
    char text[16];
    if (engine::UIWidget* diamonds = getWidget("LabelAtlas_1807")) {
        std::snprintf(text, sizeof text, "%d", MoneyData::shared()->getZuanNum());
        diamonds->setText(text);
    }
    if (engine::UIWidget* left = getWidget("AtlasLabel_numofyao")) {
        std::snprintf(text, sizeof text, "%d", revives);
        left->setText(text);
    }
    // One of the two pictures shows at a time: the price at 0 revives, the kit from 1 up.
    if (engine::UIWidget* price = getWidget("ImageView_608")) price->setVisible(revives <= 0);
    if (engine::UIWidget* kit = getWidget("Image_fuhuoyao")) kit->setVisible(revives > 0);
}

bool GameFailLayer::onRevivePressed()
{
    if (m_bClosing) return false;
    GameWorld* world = GameWorld::shared();
    MoneyData* money = MoneyData::shared();
    // Revives go before diamonds. With 1 revive and 10 diamonds, the first press uses the revive
    // and the second pays 2 diamonds, leaving 8.
    if (world->m_nRebirthNum > 0) {
        world->m_nRebirthNum -= 1;
    } else if (money->getZuanNum() >= kReviveDiamonds) {
        money->alertZuanNum(-kReviveDiamonds);
    } else {
        return false;
    }
    if (StageScene::stageScene) StageScene::stageScene->rebirthHero();
    close();
    return true;
}

void GameFailLayer::onReplayPressed()
{
    if (m_bClosing) return;
    if (StageScene::stageScene) StageScene::stageScene->doSmtFromGameToUIAndReplace(5);
    close();
}

void GameFailLayer::onReturnPressed()
{
    if (m_bClosing) return;
    if (StageScene::stageScene) StageScene::stageScene->doSmtFromGameToUIAndReplace(4);
    close();
}

void GameFailLayer::close()
{
    // One ending only: a second tap in the fade's 0.1 s must not revive or leave twice.
    m_bClosing = true;
    // Cuts the layout off from touches at once, while the flag stops handler calls that arrive
    // another way.
    removeAllDelegate();
    dialogkit::fadeOutAndRemove(this);
}

engine::Node* GameFailLayer::backKeyButton() const
{
    return getWidget("returnT");
}
