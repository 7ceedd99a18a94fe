// UIBeforeGameStore: the pre-battle goods of endless mode, opened by the store's start
// button. Four goods bought with coins for one endless battle (a second press refunds);
// the goods are cleared each time it opens, so goods not used in a battle are lost. A
// modal layout screen: touches outside its buttons reach nothing below.
#pragma once

#include "extension/advance/XUITouchDisLayer.h"
#include "scene/BackKey.h"

class UIBeforeGameStore : public XUITouchDisLayer, public BackKeyScreen {
public:
    static constexpr int kGoodsCount = 4;
    static constexpr int kGoodPrices[kGoodsCount] = {1000, 500, 800, 500};

    // `storeScreen` (may be null) is told to refresh what it shows after every purchase.
    static UIBeforeGameStore* create(engine::Node* storeScreen);
    bool init() override;
    engine::Node* backKeyButton() const override;

    void onGoodPressed(int index);
    void onGamingPressed();
    void onReturnPressed();

private:
    // The bought marks and the coins left.
    void refreshShow();

    engine::Node* m_pStoreScreen = nullptr;  // not owned: the dialog is its child
};
