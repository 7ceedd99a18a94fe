/*
 * Opens the battle's dialogs and carries out the answers given in the general ones. openers()
 * hands the HUD function pointers for the pause, win, failed and story dialogs; the leave
 * question, the stage text and the background pause are called directly. Answers reach a
 * BattleDialogHandlers node inside the dialog, which passes a request to StageScene or resumes the
 * paused nodes, then fades the dialog out.
 */
#include "scene/BattleDialogs.h"

#include "data/GameWorld.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/XUITouchDisLayer.h"
#include "game/utils/Tools.h"
#include "scene/GameFailLayer.h"
#include "scene/GamingDialogLayer.h"
#include "scene/GeneralDialog.h"
#include "scene/StageScene.h"
#include "scene/UIInfiniteFailedLayer.h"
#include "scene/UIPause.h"
#include "sprite/Hero.h"

namespace battledialogs {

namespace {

// openPause and openFailed find earlier dialogs by tag, so these values must stay distinct among
// the HUD's children.
constexpr int kPauseTag = 10001;
constexpr int kFailedTag = 10000;
constexpr int kLeaveQuestionTag = 10002;
constexpr int kWinTag = 10003;

// The buttons of the battle's general dialogs: a child of the dialog it answers, so it
// lives exactly as long as the dialog.
class BattleDialogHandlers : public engine::Node {
public:
    // The autorelease gives up the creating reference, leaving the dialog, as parent, to keep the
    // node alive.
    static BattleDialogHandlers* createIn(engine::Node* dialog)
    {
        auto* handlers = new BattleDialogHandlers();
        handlers->init();
        handlers->autorelease();
        dialog->addChild(handlers);
        return handlers;
    }
    void onLeaveYes(engine::Ref* sender)
    {
        if (StageScene::stageScene) StageScene::stageScene->doSmtFromGameToUIAndReplace(3);
        close(sender);
    }
    // This answer keeps the current battle, so it is the one that resumes nodes. It starts from
    // the topmost parent to reach the whole tree, not just the dialog's branch. The sender is
    // expected to be the dialog itself, as close() also assumes.
    void onLeaveNo(engine::Ref* sender)
    {
        if (auto* dialog = dynamic_cast<engine::Node*>(sender)) Tools::resumeAllChildren(rootOf(dialog));
        close(sender);
    }
    void onRetry(engine::Ref* sender)
    {
        if (StageScene::stageScene) StageScene::stageScene->doSmtFromGameToUIAndReplace(5);
        close(sender);
    }
    void onNextLevel(engine::Ref* sender)
    {
        // The level is advanced before the scene request, so that the request already sees the new
        // selection.
        GameWorld::shared()->selectNextLevel();
        if (StageScene::stageScene) StageScene::stageScene->doSmtFromGameToUIAndReplace(4);
        close(sender);
    }

private:
    static engine::Node* rootOf(engine::Node* node)
    {
        while (node->getParent()) node = node->getParent();
        return node;
    }
    // One answer only: the buttons stop forwarding while the dialog fades.
    static void close(engine::Ref* sender)
    {
        // A sender that is not a GeneralDialog is ignored, and nothing closes.
        if (auto* dialog = dynamic_cast<GeneralDialog*>(sender)) {
            dialog->removeAllDelegate();
            dialog->closeWithFade();
        }
    }
};

void openPause(HudLayer* hud)
{
    // A second request does nothing while a pause dialog is still attached to the HUD.
    if (hud->getChildByTag(kPauseTag)) return;
    if (UIPause* pause = UIPause::create()) hud->addChild(pause, HudLayer::kDialogZOrder, kPauseTag);
}

void openWin(HudLayer* hud)
{
    GeneralDialog* dialog = GeneralDialog::create();
    if (!dialog) return;
    Hero* hero = StageScene::stageScene ? StageScene::stageScene->getm_pHero() : nullptr;
    // Without a stage or hero the dialog is given a hurt count of 0.
    dialog->initGameWinDialog(BattleDialogHandlers::createIn(dialog), menu_selector(BattleDialogHandlers::onRetry),
                              menu_selector(BattleDialogHandlers::onNextLevel), hero ? hero->getm_nHasGetHurtNum() : 0);
    // One level below the pause and failed dialogs, so either of those is drawn over it.
    hud->addChild(dialog, HudLayer::kDialogZOrder - 1, kWinTag);
}

void openFailed(HudLayer* hud)
{
    // The previous failed dialog may still be fading out after a revive.
    if (engine::Node* old = hud->getChildByTag(kFailedTag)) old->setTag(-1);
    // With its tag changed, the old dialog can finish fading while a lookup by kFailedTag finds
    // the new one.
    engine::Node* dialog = nullptr;
    if (GameWorld::shared()->m_nGamingMode == 1) dialog = UIInfiniteFailedLayer::create();
    else dialog = GameFailLayer::create();
    if (dialog) hud->addChild(dialog, HudLayer::kDialogZOrder, kFailedTag);
}

void openStory(HudLayer* hud, int textId, void (*closed)(HudLayer* hud))
{
    GamingDialogLayer* dialog = GamingDialogLayer::create(nullptr, nullptr, nullptr, textId);
    if (!dialog) {
        // When no dialog can be made the callback runs at once, so whatever waits for the story to
        // close still goes on.
        if (closed) closed(hud);
        return;
    }
    // The callback holds a plain pointer to the HUD, which is also the dialog's parent, so the HUD
    // must still exist when the dialog closes.
    if (closed) dialog->setClosedCallback([hud, closed]() { closed(hud); });
    hud->addChild(dialog, 1000);
}

} // namespace

HudLayer::DialogOpeners openers()
{
    HudLayer::DialogOpeners openers;
    openers.openPause = &openPause;
    openers.openWin = &openWin;
    openers.openFailed = &openFailed;
    openers.openStory = &openStory;
    return openers;
}

void openLeaveBattleQuestion(engine::Node* parent, int zOrder)
{
    GeneralDialog* dialog = GeneralDialog::create();
    if (!dialog) return;
    dialog->initCannotGamingWithoutGunDialog(BattleDialogHandlers::createIn(dialog), menu_selector(BattleDialogHandlers::onLeaveYes),
                                             menu_selector(BattleDialogHandlers::onLeaveNo), GeneralDialog::kLeaveBattle);
    parent->addChild(dialog, zOrder, kLeaveQuestionTag);
}

// With pauseGame, the stage's enter and exit handlers are passed to the dialog; otherwise both
// selectors are null and the stage is not told. Does nothing when there is no stage or HUD.
void showStageTextDialog(int textId, bool pauseGame)
{
    StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->getm_pHud()) return;
    GamingDialogLayer* dialog =
        pauseGame ? GamingDialogLayer::create(menu_selector(StageScene::onEnterDialogHandler),
                                              menu_selector(StageScene::onExitDialogHandler), stage, textId)
                  : GamingDialogLayer::create(nullptr, nullptr, stage, textId);
    if (dialog) stage->getm_pHud()->addChild(dialog, HudLayer::kDialogZOrder);
}

void pauseBattleForBackground()
{
    StageScene* stage = StageScene::stageScene;
    if (!stage) return;
    const int state = stage->getm_nGameState();
    // A won or lost battle is already held by its result dialog.
    if (state == GAME_STATE_NONE || state == GAME_STATE_WIN || state == GAME_STATE_FAILED) return;
    HudLayer* hud = stage->getm_pHud();
    // A HUD that is not attached to a parent is left alone.
    if (!hud || !hud->getParent()) return;
    for (engine::Node* child : hud->getChildren())
        // A dialog already holds the battle (a pause over the anger choice, which takes every
        // touch first, could never be closed).
        if (dynamic_cast<TouchDisableLayer*>(child) || dynamic_cast<XUITouchDisLayer*>(child)) return;
    // Uses the HUD's own pause handler rather than calling openPause directly, so this pause takes
    // the same path as one asked for through the HUD.
    hud->onPauseGamePressed();
}

} // namespace battledialogs
