/*
 * Shows the goal table and the player's saved goal states as tabbed lists, and hands collect
 * presses to AchievementGoals. init loads the layout, builds a list for each tab and calls
 * updateLayer; switching tabs, collecting and opening the screen go through updateLayer as well.
 * It redraws from the data each time, so the rows keep no state of their own. It also rebuilds the
 * touch delegates, which is how the lists of the other tabs are kept from taking touches.
 */
#include "scene/UIAchievementLayer.h"

#include <string>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Array.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILabel.h"
#include "engine/UILabelAtlas.h"
#include "engine/UILayer.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/Popup.h"
#include "platform/MusicHelper.h"
#include "scene/UIAchievementLayerGoals.h"
#include "scene/advance/SlideScroolView.h"
#include "engine/UIWidget.h"

namespace {

constexpr const char* kLayoutFile = "UI/UI_AchievementLayer/UI_AchievementLayer.ExportJson";
constexpr const char* kItemFile = "UI/UI_AchievementLayerItem/UI_AchievementLayerItem.ExportJson";
const engine::Size kViewSize(428, 283);
const engine::Size kItemSize(428, 66);
constexpr float kItemSpacing = 5.0f;
// Group 2, item 7 has tag 207; 207 / 100 and 207 % 100 give the pair back. This holds only while a
// tab has at most 100 rows.
constexpr int kTagsPerGroup = 100;
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);

void clickSound()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

// Null for a missing layer, an unknown name or a widget of another type, so callers can skip that
// part.
template <typename Widget>
Widget* find(engine::UILayer* layer, const char* name)
{
    return layer ? dynamic_cast<Widget*>(layer->getWidgetByName(name)) : nullptr;
}

void setText(engine::UILayer* layer, const char* name, const std::string& text)
{
    if (engine::UIWidget* widget = layer ? layer->getWidgetByName(name) : nullptr) widget->setText(text);
}

} // namespace

bool UIAchievementLayer::init()
{
    if (!XUITouchDisLayer::init()) return false;
    addModalDimLayer(this);
    // The lists stay null after this return, a case that getItem and updateLayer test for.
    if (!initWidget(kLayoutFile)) return true;  // logged by the reader; the screen stays empty
    wireButton("btn_return", [this] {
        clickSound();
        removeFromParentAndCleanup(true);
    });
    for (int tab = 0; tab < kTabs; ++tab) {
        const std::string name = "btn_xuanzhong" + std::to_string(tab);
        wireButton(name.c_str(), [this, tab] { onItemSelectedPressed(tab); });
    }
    // The lists must exist before updateLayer, which fills in their rows.
    addSView();
    addDelegate(m_pLayoutLayer);
    updateLayer();
    return true;
}

void UIAchievementLayer::addSView()
{
    engine::UIWidget* host = getWidget("Panel_2737");
    for (int group = 0; group < kTabs; ++group) {
        SlideScroolView* list = SlideScroolView::create();
        list->initLayer(kViewSize, kItemSize, kItemSpacing, menu_selector(UIAchievementLayer::onListItemTapped), this,
                        SCROOLVIEW_VERTICAL);
        list->setOpacity(0);
        engine::Array* rows = AchievementGoals::groupRows(group);
        const int count = rows ? static_cast<int>(rows->count()) : 0;
        // Stops at the shorter of the table and the saved state array, because refreshItem indexes
        // that array with the row number.
        for (int i = 0; i < count && i < PlayerData::kAchievementsPerTab; ++i) {
            engine::UILayer* item = engine::UILayer::createWithFile(kItemFile);
            // Ends the list instead of skipping a row: a row's place in the list is its goal
            // index, and a gap would shift all later ones.
            if (!item) break;
            if (engine::UIButton* get = find<engine::UIButton>(item, "btn_get")) {
                const int tag = group * kTagsPerGroup + i;
                get->setTag(tag);
                get->setPressedActionEnabled(true);
                // The tag is captured by value, so each row's listener reports its own goal.
                get->addReleaseListener([this, tag](engine::UIWidget*) { onItemGetPressed(tag); });
            }
            list->addNode(item);
        }
        m_aLists[group] = list;
        // If the layout lacks the panel, the list is added to the screen itself.
        if (host) host->addChild(list);
        else addChild(list, 1);
    }
}

engine::UILayer* UIAchievementLayer::getItem(int tab, int item) const
{
    SlideScroolView* list = getList(tab);
    // A negative index is refused here because the cast below would turn it into a huge unsigned
    // one.
    if (!list || item < 0) return nullptr;
    return dynamic_cast<engine::UILayer*>(list->getm_pAllNodes()->objectAtIndex(static_cast<unsigned int>(item)));
}

void UIAchievementLayer::updateAchievementData()
{
    AchievementGoals::updateAchievementData();
}

void UIAchievementLayer::updateLayer()
{
    updateAchievementData();
    // Cleared first so that the list of the tab shown before stops receiving touches and nothing
    // is registered twice.
    removeAllDelegate();
    addDelegate(m_pLayoutLayer);
    for (int tab = 0; tab < kTabs; ++tab) {
        const std::string name = "btn_xuanzhong" + std::to_string(tab);
        if (engine::UIWidget* button = getWidget(name.c_str())) button->setVisible(tab == m_nCurrentTab);
        if (!m_aLists[tab]) continue;
        m_aLists[tab]->setVisible(tab == m_nCurrentTab);
        if (tab == m_nCurrentTab) addDelegate(m_aLists[tab]);
        engine::Array* items = m_aLists[tab]->getm_pAllNodes();
        // Rows of hidden tabs are refreshed too, since the update above can make goals ready in
        // any tab.
        for (unsigned int i = 0; i < items->count(); ++i)
            refreshItem(dynamic_cast<engine::UILayer*>(items->objectAtIndex(i)), tab, static_cast<int>(i));
    }
    setText(m_pLayoutLayer, "LabelAtlas_coins", std::to_string(MoneyData::shared()->getCoinsNum()));
    setText(m_pLayoutLayer, "LabelAtlas_zuan", std::to_string(MoneyData::shared()->getZuanNum()));
}

void UIAchievementLayer::refreshItem(engine::UILayer* item, int group, int index)
{
    engine::Dictionary* row = AchievementGoals::row(group, index);
    // A row without a table entry keeps what it showed.
    if (!item || !row) return;
    setText(item, "Label_title", AchievementGoals::rowText(row, "taskName"));
    setText(item, "Label_info", AchievementGoals::rowText(row, "taskShow"));

    const AchievementGoals::Reward reward = AchievementGoals::rewardOf(AchievementGoals::rowText(row, "give"));
    const char* picture = nullptr;
    std::string amount;
    switch (reward.kind) {
    case AchievementGoals::Reward::COINS: picture = "jlp_jinbi.png", amount = std::to_string(reward.amount); break;
    case AchievementGoals::Reward::DIAMONDS: picture = "jlp_zuanshi.png", amount = std::to_string(reward.amount); break;
    // For a gun, amount holds the gun type and not a quantity, so the number text stays empty and
    // its label is hidden below. rewardOf yields just two guns, which is why a two-way choice is
    // enough.
    case AchievementGoals::Reward::GUN: picture = reward.amount == GUN_HUOJIANTONG ? "jlp_hjt.png" : "jlp_M400.png"; break;
    case AchievementGoals::Reward::NOTHING: break;
    }
    if (auto* pic = find<engine::UIImageView>(item, "ImageView_pic")) {
        pic->setVisible(picture != nullptr);
        if (picture) pic->loadTexture(picture, engine::TextureResType::Frame);
    }
    if (auto* number = find<engine::UILabelAtlas>(item, "LabelAtlas_getNum")) {
        number->setVisible(!amount.empty());
        number->setStringValue(amount);
    }

    if (auto* get = find<engine::UIButton>(item, "btn_get")) {
        const int state = PlayerData::shared()->m_aAchievement[group][index];
        const char* frame = state == AchievementGoals::COLLECTED ? "an_dacheng.png" : "an_lingqu.png";
        get->loadTextures(frame, "", "", engine::TextureResType::Frame);
        // Three looks for three states: open is the collect picture in grey, ready the same in
        // white, collected the other picture in white. White is set explicitly because the button
        // may still be grey from an earlier refresh.
        get->setColor(state == AchievementGoals::OPEN ? kGrey : kWhite);
        // Only a ready goal can be pressed; collect checks the state again itself.
        get->setTouchEnabled(state == AchievementGoals::READY);
    }
}

void UIAchievementLayer::onItemSelectedPressed(int tab)
{
    clickSound();
    // Checked before the tab is stored, so m_nCurrentTab stays a valid index.
    if (tab < 0 || tab >= kTabs) return;
    m_nCurrentTab = tab;
    updateLayer();
}

void UIAchievementLayer::onItemGetPressed(int tag)
{
    clickSound();
    AchievementGoals::collect(tag / kTagsPerGroup, tag % kTagsPerGroup);
    // Redraws after the payment, so the button and the money plates show the new values.
    updateLayer();
    // The payout may have changed what the store shows. The cast gives null if no such layer is
    // there, and the flag leaves the redraw to the store.
    if (auto* store = dynamic_cast<UIBaseLayer*>(GameWorld::shared()->getm_pNUIStoreLayer()))
        store->setm_bUpdateNextFPS(true);
}

void UIAchievementLayer::openOver(engine::Node* parent, int zOrder)
{
    if (!parent) return;
    if (getParent()) removeFromParentAndCleanup(false);
    parent->addChild(this, zOrder);
    // Goals may have been reached since this screen was built or last shown.
    updateLayer();
    runPopIn(this);
}

engine::Node* UIAchievementLayer::backKeyButton() const
{
    return getWidget("btn_return");
}
