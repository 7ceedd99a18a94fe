/*
 * Sells single-battle goods against the saved coins. Opening clears the goods and wires the
 * buttons; each press then buys or refunds one good, saves the record, flags the store screen and
 * redraws from PlayerData and MoneyData, which hold all the state. The dialog keeps no copy of
 * what was bought.
 */
#include "scene/UIBeforeGameStore.h"

#include <new>
#include <string>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Log.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"
#include "extension/advance/Popup.h"
#include "scene/MenuSprites.h"
#include "engine/UIWidget.h"

UIBeforeGameStore* UIBeforeGameStore::create(engine::Node* storeScreen)
{
    auto* dialog = new (std::nothrow) UIBeforeGameStore();
    if (!dialog) return nullptr;
    dialog->m_pStoreScreen = storeScreen;
    // The dialog is not yet in the autorelease pool here, so a failed init has to delete it
    // directly.
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool UIBeforeGameStore::init()
{
    if (!XUITouchDisLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    initWidget("UI/UI_BeforeGameStore/UI_BeforeGameStore.ExportJson");
    // The layout's buttons are reached through the blocking layer's forward list.
    if (getLayoutLayer()) addDelegate(getLayoutLayer());
    // Must come before refreshShow, so that the marks start from the cleared goods.
    PlayerData::shared()->doResetGoods();

    for (int i = 0; i < kGoodsCount; ++i)
        wireButton(("Button_good" + std::to_string(i)).c_str(), [this, i] { onGoodPressed(i); });
    wireButton("Button_gaming", [this] { onGamingPressed(); });
    wireButton("Button_return", [this] { onReturnPressed(); });
    refreshShow();
    return true;
}

void UIBeforeGameStore::onGoodPressed(int index)
{
    if (index < 0 || index >= kGoodsCount) return;
    MenuSprites::clickSound();
    PlayerData* player = PlayerData::shared();
    MoneyData* money = MoneyData::shared();
    const int price = kGoodPrices[index];
    // The same press toggles: with 1200 coins, good 0 (price 1000) leaves 200, and pressing it
    // again brings back 1200.
    if (player->isGoodsBuy(index)) {
        player->doResetGood(index);
        money->alertCoinsNum(price);
    } else if (money->getCoinsNum() < price) {
        // The store's not-enough-coins toast belongs to the store screen.
        engine::log("not enough coins for good %d (%d needed)", index, price);
        return;
    } else {
        money->alertCoinsNum(-price);
        player->setGoodsBuy(index, 1);
    }
    // Reached after a purchase or a refund only; the press that lacks coins has returned above
    // with nothing changed.
    GameRecord::writeRMS();
    if (auto* screen = dynamic_cast<UIBaseLayer*>(m_pStoreScreen)) screen->setm_bUpdateNextFPS(true);
    refreshShow();
}

void UIBeforeGameStore::refreshShow()
{
    if (engine::UIWidget* coins = getWidget("LabelAtlas_coins"))
        coins->setText(std::to_string(MoneyData::shared()->getCoinsNum()));
    for (int i = 0; i < kGoodsCount; ++i)
        if (engine::UIWidget* mark = getWidget(("ImageView_hasbuy" + std::to_string(i)).c_str()))
            mark->setVisible(PlayerData::shared()->isGoodsBuy(i));
}

void UIBeforeGameStore::onGamingPressed()
{
    MenuSprites::clickSound();
    GameWorld::shared()->replaceToLoading();
    // Comes last because the removal may release the final reference to this dialog, so no member
    // may be used after it.
    removeFromParentAndCleanup(true);
}

void UIBeforeGameStore::onReturnPressed()
{
    MenuSprites::clickSound();
    // An endless battle takes no strength on the way in, so closing gives none back.
    removeFromParentAndCleanup(true);
}

engine::Node* UIBeforeGameStore::backKeyButton() const
{
    return getWidget("Button_return");
}
