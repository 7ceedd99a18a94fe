/*
 * Shows and sells player levels. Opening reads the scales of the five bars from the upgrade table,
 * then updateLayer paints everything that depends on the level: texts from the table, bar lengths
 * from PlayerData and the price from StoreRules. A press leaves the purchase and its checks to
 * StoreRules, reports the outcome through the store's animation or a toast, and paints again.
 */
#include "scene/UIChoosePlayerUpdate.h"

#include <string>

#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "engine/UIButton.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/Popup.h"
#include "game/advance/StoreRules.h"
#include "scene/NUIStoreLayer.h"
#include "scene/UI_BuZuToast.h"
#include "scene/StoreButtons.h"
#include "engine/UIWidget.h"

namespace {

// Table keys in bar order.
const char* const kKeys[5] = {"bulletHurt", "defense", "crit", "dodge", "moveSpeed"};

engine::Dictionary* playerTable()
{
    return PlistDataManager::shared()->loadPlist("plist/playerUpdateData.plist");
}

// The cases follow the order of kKeys, so a bar's text, scale and value belong to the same
// attribute; change both together.
float currentValue(int bar)
{
    PlayerData* player = PlayerData::shared();
    switch (bar) {
    case 0: return player->getEBulletHurt();
    case 1: return player->getEDefense();
    case 2: return player->getECrit();
    case 3: return player->getEDodge();
    default: return player->getEMoveSpeed();
    }
}

// The text after the first "_" of an entry value ("0.49_Bullet damage +49%").
std::string displayText(engine::Dictionary* entry, const char* key)
{
    const std::string all = entry ? entry->valueForKey(key)->getString() : std::string();
    // In "0.49_Bullet damage +49%" the "_" is at 4, so the text starts at 5: "Bullet damage +49%".
    // A missing entry or a value with no "_" gives an empty text.
    const size_t at = all.find('_');
    return at == std::string::npos ? std::string() : all.substr(at + 1);
}

} // namespace

bool UIChoosePlayerUpdate::init()
{
    if (!UIBaseLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    initWidget("UI/UI_PlayerUpdate/UI_PlayerUpdate.ExportJson");
    // Read before the first updateLayer, which divides by these values. Without the table they
    // stay 0 and the bars are drawn empty.
    if (engine::Dictionary* table = playerTable()) {
        for (int bar = 0; bar < 5; ++bar) {
            m_aFullScale[bar] = table->valueForKey(kKeys[bar])->floatValue();
            m_aBarScale[bar] = table->valueForKey(std::string("show_") + kKeys[bar])->floatValue();
        }
    }
    StoreButtons::closesDialog(getWidget("btn_return"), this);
    StoreButtons::onRelease(getWidget("btn_update"), [this] { onUpdatePressed(); });
    updateLayer();
    return true;
}

void UIChoosePlayerUpdate::updateLayer()
{
    const int level = PlayerData::shared()->getPlayerLevel();
    engine::Dictionary* table = playerTable();
    auto* levels = table ? dynamic_cast<engine::Array*>(table->objectForKey("PlayerInfo")) : nullptr;
    engine::Dictionary* entry = nullptr;
    // The stored level, counted from 0, is the index into PlayerInfo. Outside the array the entry
    // stays null and the five texts become empty.
    if (levels && level >= 0 && level < static_cast<int>(levels->count()))
        entry = dynamic_cast<engine::Dictionary*>(levels->objectAtIndex(level));
    char name[16];
    for (int bar = 0; bar < 5; ++bar) {
        std::snprintf(name, sizeof name, "label_%d", bar);
        if (engine::UIWidget* label = getWidget(name)) label->setText(displayText(entry, kKeys[bar]));
        std::snprintf(name, sizeof name, "img_pro%d", bar);
        // The bar scale is the length of a full bar: a value of 0.5 with full scale 2 and bar
        // scale 0.8 gives 0.5 / 2 * 0.8 = 0.2. The test for a positive full scale prevents a
        // division by zero.
        if (engine::UIWidget* fill = getWidget(name))
            fill->setScaleX(m_aFullScale[bar] > 0 ? currentValue(bar) / m_aFullScale[bar] * m_aBarScale[bar] : 0);
    }
    if (engine::UIWidget* label = getWidget("label_level")) label->setText(std::to_string(level + 1));

    engine::UIWidget* coins = getWidget("img_coins");
    engine::UIWidget* diamonds = getWidget("img_zuan");
    engine::UIWidget* price = getWidget("label_nextvalue");
    // Hidden first, so that an icon from the previous level's price does not stay when the next
    // price is in the other currency.
    for (engine::UIWidget* widget : {coins, diamonds, price})
        if (widget) widget->setVisible(false);
    const Price next = StoreRules::playerLevelPrice();
    if (next.coins != 0) {
        if (coins) coins->setVisible(true);
        if (price) price->setVisible(true), price->setText(std::to_string(next.coins));
    }
    if (next.diamonds != 0) {
        if (diamonds) diamonds->setVisible(true);
        if (price) price->setVisible(true), price->setText(std::to_string(next.diamonds));
    }
    engine::UIButton* update = getButton("btn_update");
    if (!update) return;
    // At the top level there is nothing to buy: the button is disabled with its own picture, and
    // whatever the price code above made visible is hidden again.
    if (StoreRules::isPlayerAtTopLevel()) {
        update->setEnabled(false);
        update->loadTextures("an_yimanji.png", "an_yimanji.png", "an_yimanji.png", engine::TextureResType::Frame);
        for (engine::UIWidget* widget : {coins, diamonds, price})
            if (widget) widget->setVisible(false);
    } else {
        update->setEnabled(true);
        update->loadTextures("nan_shengji02.png", "nan_shengji02.png", "nan_shengji02.png",
                             engine::TextureResType::Frame);
    }
}

void UIChoosePlayerUpdate::onUpdatePressed()
{
    StoreButtons::playClick();
    // Null when the parent is not the store screen; the purchase still works then, without the
    // refresh flag and the animation.
    auto* store = dynamic_cast<NUIStoreLayer*>(getParent());
    if (store) store->setm_bUpdateNextFPS(true);
    Shortfall shortfall = Shortfall::None;
    const StoreRules::RaiseResult result = StoreRules::raisePlayerLevel(&shortfall);  // saves
    if (result == StoreRules::RaiseResult::Done) {
        if (store) store->createUpdateAnimation();
    } else if (result == StoreRules::RaiseResult::Short) {
        // The shortfall set by raisePlayerLevel chooses the toast's message. Results other than
        // Done and Short show nothing and just repaint.
        UI_BuZuToast* toast = UI_BuZuToast::create();
        toast->initData(shortfall == Shortfall::Coins ? UI_BuZuToast::kCoins : UI_BuZuToast::kDiamonds);
        addChild(toast, 100);
    }
    // Needed after a success, since the level, the bars and the next price have all moved on.
    updateLayer();
}

engine::Node* UIChoosePlayerUpdate::backKeyButton() const
{
    return getWidget("btn_return");
}
