/*
 * Does its work in two moments. While the layer is being built, the wave count is read from
 * PlayerData, turned into coins and diamonds, credited and saved, and only then are the labels and
 * buttons looked up, so a widget absent from the layout does not affect the payment. Later, a
 * release on either button runs onLeavePressed, which m_bClosing limits to one pass. Each
 * successful init pays, so the layer should be created once per finished battle.
 */
#include "scene/UIInfiniteFailedLayer.h"

#include <cstdio>

#include "data/GameRecord.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "extension/advance/Popup.h"
#include "scene/DialogKit.h"
#include "scene/StageScene.h"

bool UIInfiniteFailedLayer::init()
{
    if (!XUITouchDisLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    initWidget("UI/UI_WuJinGameFailed/UI_WuJinGameFailed.ExportJson");
    if (getLayoutLayer()) addDelegate(getLayoutLayer());

    // Integer division drops unfinished fives: 12 waves give 1200 coins and 2 diamonds, 4 waves
    // give 400 coins and none.
    const int waves = PlayerData::shared()->getInfiniteWave();
    const int coins = coinsForWaves(waves), diamonds = diamondsForWaves(waves);
    MoneyData::shared()->alertCoinsNum(coins);
    MoneyData::shared()->alertZuanNum(diamonds);
    GameRecord::writeRMS();

    const struct { const char* widget; int value; } figures[] = {
        {"LabelAtlas_coins", coins}, {"LabelAtlas_zuan", diamonds}, {"LabelAtlas_boshu", waves}};
    for (const auto& figure : figures) {
        if (engine::UIWidget* label = getWidget(figure.widget)) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", figure.value);
            label->setText(text);
        }
    }
    for (const char* name : {"Button_return", "Button_restart"}) {
        if (engine::UIButton* button = getButton(name)) {
            button->setPressedActionEnabled(true);
            button->addReleaseListener([this](engine::UIWidget*) { onLeavePressed(); });
        }
    }
    return true;
}

void UIInfiniteFailedLayer::onLeavePressed()
{
    // The buttons may still report a release during the fade, and a second pass would ask the
    // stage for another scene change.
    if (m_bClosing) return;
    m_bClosing = true;
    removeAllDelegate();
    if (StageScene::stageScene) StageScene::stageScene->doSmtFromGameToUIAndReplace(4);
    dialogkit::fadeOutAndRemove(this);
}

engine::Node* UIInfiniteFailedLayer::backKeyButton() const
{
    return getWidget("Button_return");
}
