/*
 * Lists the day's tasks and lets finished ones be collected. The tasks live in GameWorld's
 * m_aTasks and GameTask sets them up and pays them, so this panel only reads them, one row of
 * numbered widgets per slot. A press asks GameTask to collect the slot, and updateLayer then
 * repaints the rows from the changed state.
 */
#include "scene/UIDailyTaskLayer.h"

#include <algorithm>
#include <string>

#include "data/GameTask.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILayer.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/Popup.h"
#include "platform/MusicHelper.h"
#include "engine/UIWidget.h"

namespace {

constexpr const char* kLayoutFile = "UI/UI_DailyTask/UI_DailyTask.ExportJson";
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);

void clickSound()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

// Builds a widget name: "btn_get_" with slot 2 gives "btn_get_2".
std::string numbered(const char* name, int slot)
{
    return name + std::to_string(slot);
}

} // namespace

bool UIDailyTaskLayer::init()
{
    if (!TouchBlockingLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    GameTask::shared();  // today's set is drawn before it is shown
    if (!initWidget(kLayoutFile)) return true;  // logged by the reader
    wireButton("btn_return", [this] {
        clickSound();
        removeFromParentAndCleanup(true);
    });
    // The slot is captured by value, so each button keeps its own number after the loop ends.
    for (int slot = 0; slot < GameWorld::kTaskSlots; ++slot)
        wireButton(numbered("btn_get_", slot).c_str(), [this, slot] { onGetPressed(slot); });
    addDelegate(m_pLayoutLayer);
    updateLayer();
    return true;
}

void UIDailyTaskLayer::updateLayer()
{
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < GameWorld::kTaskSlots; ++slot) {
        const TaskInfo& task = world->m_aTasks[slot];
        const char* key = GameTask::textKeyOfKind(task.id);
        // A kind that has no text key counts as an empty slot: its row is hidden and the rest of
        // its widgets are left alone.
        if (engine::UIWidget* row = getWidget(numbered("task_", slot).c_str())) row->setVisible(key != nullptr);
        if (!key) continue;
        // Keeps the shown number between 0 and the target: a progress of 7 with target 5 reads "5
        // / 5", and a negative one reads 0.
        const int shown = std::min(std::max(task.progress, 0), std::max(task.target, 0));
        if (engine::UIWidget* w = getWidget(numbered("Label_task_", slot).c_str())) w->setText(world->getText(key));
        if (engine::UIWidget* w = getWidget(numbered("Label_progress_", slot).c_str()))
            w->setText(std::to_string(shown) + " / " + std::to_string(task.target));
        if (engine::UIWidget* bar = getWidget(numbered("img_bar_", slot).c_str())) {
            // 3 of 5 gives 0.6; a target of 0 gives an empty bar instead of a division by zero.
            const float done = task.target > 0 ? static_cast<float>(shown) / static_cast<float>(task.target) : 0.0f;
            // A finished or collected task gets a full bar whatever its counters say.
            bar->setScaleX(task.state == TASK_RUNNING ? done : 1.0f);
        }
        // Coins decide the icon when a task pays both: 500 coins and 3 diamonds show the coin icon
        // with "500 + 3". With diamonds alone, it is the diamond icon with "3".
        const bool coins = task.coins > 0;
        if (auto* icon = dynamic_cast<engine::UIImageView*>(getWidget(numbered("img_reward_", slot).c_str())))
            icon->loadTexture(coins ? "jlp_jinbi.png" : "jlp_zuanshi.png", engine::TextureResType::Frame);
        if (engine::UIWidget* w = getWidget(numbered("Label_reward_", slot).c_str())) {
            std::string reward = coins ? std::to_string(task.coins) : std::to_string(task.diamonds);
            if (coins && task.diamonds > 0) reward += " + " + std::to_string(task.diamonds);
            w->setText(reward);
        }
        if (auto* get = dynamic_cast<engine::UIButton*>(getWidget(numbered("btn_get_", slot).c_str()))) {
            get->loadTextures(task.state == TASK_COLLECTED ? "an_dacheng.png" : "an_lingqu.png", "", "",
                              engine::TextureResType::Frame);
            get->setColor(task.state == TASK_RUNNING ? kGrey : kWhite);
            // Running tasks are grey and collected ones have their own picture, but neither takes
            // a press; TASK_DONE alone does.
            get->setTouchEnabled(task.state == TASK_DONE);
        }
    }
}

void UIDailyTaskLayer::onGetPressed(int slot)
{
    clickSound();
    GameTask::shared()->collectReward(slot);
    // Repaints from the stored state, so a collected task loses its active button at once.
    updateLayer();
}

engine::Node* UIDailyTaskLayer::backKeyButton() const
{
    return getWidget("btn_return");
}
