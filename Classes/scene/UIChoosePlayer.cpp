/*
 * Shows the player's level once, at opening, and hands over to the upgrade dialog, which takes
 * this panel's place under the same parent.
 */
#include "scene/UIChoosePlayer.h"

#include <string>

#include "data/PlayerData.h"
#include "engine/UIWidget.h"
#include "extension/advance/Popup.h"
#include "scene/StoreButtons.h"
#include "scene/UIChoosePlayerUpdate.h"

namespace {
constexpr float kLevelsOnTheBar = 50.0f;
}

bool UIChoosePlayer::init()
{
    if (!UIBaseLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    initWidget("UI/UI_ChoosePlayer/UI_ChoosePlayer.ExportJson");
    const int level = PlayerData::shared()->getPlayerLevel();
    // Levels are stored from 0 and shown from 1: a stored 24 reads "25" and fills the bar to 25 /
    // 50 = 0.5.
    if (engine::UIWidget* label = getWidget("label_level")) label->setText(std::to_string(level + 1));
    if (engine::UIWidget* bar = getWidget("ImageView_progress")) bar->setScaleX((level + 1) / kLevelsOnTheBar);
    StoreButtons::closesDialog(getWidget("btn_return"), this);
    StoreButtons::onRelease(getWidget("btn_update"), [this] {
        StoreButtons::playClick();
        // The parent has to be read before this panel is removed, as it is lost afterwards.
        if (engine::Node* store = getParent()) store->addChild(UIChoosePlayerUpdate::create(), 100);
        removeFromParentAndCleanup(true);
    });
    return true;
}

engine::Node* UIChoosePlayer::backKeyButton() const
{
    return getWidget("btn_return");
}
