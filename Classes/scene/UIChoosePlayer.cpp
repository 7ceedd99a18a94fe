#include "scene/UIChoosePlayer.h"

#include <string>

#include "data/PlayerData.h"
#include "engine/UIButton.h"
#include "extension/advance/Popup.h"
#include "platform/MusicHelper.h"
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
    if (engine::UIWidget* label = getWidget("label_level")) label->setText(std::to_string(level + 1));
    if (engine::UIWidget* bar = getWidget("ImageView_progress")) bar->setScaleX((level + 1) / kLevelsOnTheBar);
    if (engine::UIButton* close = getButton("btn_return")) {
        close->setPressedActionEnabled(true);
        close->addReleaseListener([this](engine::UIWidget*) {
            MusicHelper::shared()->playEffect("raw/anjian.mp3");
            removeFromParentAndCleanup(true);
        });
    }
    if (engine::UIButton* update = getButton("btn_update")) {
        update->setPressedActionEnabled(true);
        update->addReleaseListener([this](engine::UIWidget*) {
            MusicHelper::shared()->playEffect("raw/anjian.mp3");
            engine::Node* store = getParent();
            if (store) store->addChild(UIChoosePlayerUpdate::create(), 100);
            removeFromParentAndCleanup(true);
        });
    }
    return true;
}
