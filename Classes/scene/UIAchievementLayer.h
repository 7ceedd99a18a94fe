// UIAchievementLayer: the achievement screen: four tabs of goals in sliding lists, each
// row with its reward and a collect button that pays once. Modal: it takes every touch and
// hands it only to its own layout and the list on show.
#pragma once

#include "extension/advance/XUITouchDisLayer.h"
#include "scene/BackKey.h"

class SlideScroolView;
namespace engine {
class UILayer;
} // namespace engine

class UIAchievementLayer : public XUITouchDisLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIAchievementLayer)
    static constexpr int kTabs = 4;

    bool init() override;
    engine::Node* backKeyButton() const override;

    // Moves reached goals to "ready" and saves.
    void updateAchievementData();
    // Recomputes the goals, then redraws the tabs, the rows and the money plates.
    void updateLayer();
    void onItemSelectedPressed(int tab);
    // The collect button's tag is group x 100 + item.
    void onItemGetPressed(int tag);
    // Added over a screen: recompute and pop in.
    void openOver(engine::Node* parent, int zOrder);

    int getCurrentTab() const { return m_nCurrentTab; }
    SlideScroolView* getList(int tab) const { return tab >= 0 && tab < kTabs ? m_aLists[tab] : nullptr; }
    // The row layout of a goal; null past the rows of the tab.
    engine::UILayer* getItem(int tab, int item) const;

private:
    void addSView();
    void refreshItem(engine::UILayer* item, int group, int index);
    void onListItemTapped(engine::Ref*) {}

    int m_nCurrentTab = 0;
    SlideScroolView* m_aLists[kTabs] = {};  // children of the list panel
};
