/*
 * Plays the game without a window, from the main menu through story battles, the store and an
 * optional endless battle. Session is called once a frame: it either lets a pilot play the running
 * battle or, when a menu has stood still long enough, presses what leads onward. Payments, unlocks
 * and the save on disk are checked on the way, and faults are collected in the report without
 * stopping the run. runSession first wraps the HUD's dialog openers, so that g_payment is filled
 * as a result dialog opens and Session can read it later.
 */
#include "Playthrough.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "AppDelegate.h"
#include "ScreenSteps.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Sprite.h"
#include "scene/BattleDialogs.h"
#include "scene/GameFailLayer.h"
#include "scene/GeneralDialog.h"
#include "scene/HudLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/StageScene.h"
#include "scene/UIBeforeGameStore.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIInfiniteFailedLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/UIPause.h"
#include "scene/advance/Turntable.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"

namespace playthrough {

namespace {

using scenario::childOf;
using scenario::steadyScreen;

// ---- money around the result dialogs: the openers are wrapped to see what they pay

struct Payment {
    // The counts are -1 until a watched dialog has opened. Each opening overwrites the last, so
    // they describe the most recent result dialog.
    int coinsBefore = -1, diamondsBefore = -1, coinsAfter = -1, diamondsAfter = -1;
    bool saved = false;  // the save on disk held the progress right after the dialog opened
};
// These live at file level because the openers are plain function pointers, which cannot carry a
// session with them.
Payment g_payment;
HudLayer::DialogOpeners g_realOpeners;

// The reward is the difference between the counts just before and just after the opener runs. With
// no opener the two are equal and the payment reads as 0.
void payingOpener(void (*open)(HudLayer*), HudLayer* hud)
{
    g_payment.coinsBefore = MoneyData::shared()->getCoinsNum();
    g_payment.diamondsBefore = MoneyData::shared()->getZuanNum();
    if (open) open(hud);
    g_payment.coinsAfter = MoneyData::shared()->getCoinsNum();
    g_payment.diamondsAfter = MoneyData::shared()->getZuanNum();
    // Checked at once: coins still flying to the HUD land later and are saved on leaving.
    g_payment.saved = saveOnDiskIsCurrent();
}
void openWinWatched(HudLayer* hud) { payingOpener(g_realOpeners.openWin, hud); }
void openFailedWatched(HudLayer* hud) { payingOpener(g_realOpeners.openFailed, hud); }

// Gives the stage only when it can be played: the world is in the gaming scene, the stage is in
// the scene tree and its HUD and hero exist. Otherwise it returns null, and onFrame treats the
// frame as a menu frame.
StageScene* runningBattle()
{
    StageScene* stage = StageScene::stageScene;
    if (!GameWorld::exists() || GameWorld::shared()->m_nCurSceneID != SCENE_GAMING) return nullptr;
    if (!stage || !stage->getParent() || !stage->getm_pHud() || !stage->getm_pHero()) return nullptr;
    // Touches reach the battle once its fade has ended.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // While a transition is the running scene, the fade is still going on.
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
    return stage;
}

// The loop does not stop at the first locked level, so the highest open index wins. It looks at
// difficulty 0, the one the session picks, and gives 0 when none is open.
int highestOpenBigLevel()
{
    GameWorld* world = GameWorld::shared();
    int big = 0;
    for (int b = 0; b < GameWorld::kBigLevels; ++b)
        if (world->isBigLevelUnClock(0, b)) big = b;
    return big;
}

engine::Node* carouselItem(Turntable* carousel, int index)
{
    return dynamic_cast<engine::Node*>(carousel->getAllNodes()->objectAtIndex(static_cast<unsigned>(index)));
}

// Drives one run by reading the screen anew each frame, with a few counters to pace its presses.
// The plan and the pilot maker are copied, but the shopper is held by reference and must outlive
// the session.
class Session {
public:
    Session(const SessionPlan& plan, const std::function<Pilot()>& makePilot, Shopper& shopper)
        : plan_(plan), makePilot_(makePilot), shopper_(shopper)
    {
    }

    void onFrame(int frame)
    {
        report.frames = frame;
        if (StageScene* stage = runningBattle()) {
            onBattleFrame(stage);
            return;
        }
        if (!StageScene::stageScene) battle_ = nullptr;  // the next stage may be made at the same address
        const std::string situation = menuSituation();
        // The first sighting of a situation sets the count to 0, and twelve more unchanged frames
        // bring it to 12, which triggers the action. The count then starts over, so a press that
        // changed nothing is tried again 12 frames later.
        settled_ = situation == lastSituation_ ? settled_ + 1 : 0;
        if (situation != lastSituation_) startPressed_ = false;
        lastSituation_ = situation;
        // An empty situation means that no known screen is ready, for example while the carousel
        // turns.
        if (settled_ < kSettleFrames || situation.empty()) return;
        settled_ = 0;
        actOnMenu(situation);
    }

    SessionReport report;

private:
    static constexpr int kSettleFrames = 12;
    static constexpr int kDialogSettleFrames = 40;

    void note(const std::string& line) { report.log.push_back(line); }
    // A fault goes into both lists, so the log shows it among the events around it, and the run
    // carries on.
    void fault(const std::string& line)
    {
        report.faults.push_back(line);
        note("FAULT " + line);
    }
    // The progress is taken before the director is told to end, while the game's data is still in
    // place.
    void end(bool finished)
    {
        report.finished = finished;
        report.atEnd = Progress::now();
        engine::Director::getInstance()->end();
    }
    bool storyDone() const { return report.storyWins() >= plan_.storyWins; }

    // ---------------------------------------------------------------- battles

    void onBattleFrame(StageScene* stage)
    {
        GameWorld* world = GameWorld::shared();
        // A stage other than the remembered one means a new battle: the counters restart and a new
        // pilot is made, so nothing carries over from the battle before.
        if (stage != battle_) {
            battle_ = stage;
            battleFrame_ = 0;
            dialogFrames_ = 0;
            pilot_ = makePilot_();
            endless_ = world->getGamingMode() == 1;
            // Only story battles get a record. It is added at the start, which is why the win,
            // loss and leave handlers can use the last record as the current battle.
            if (!endless_) {
                BattleRecord record;
                record.difficulty = world->m_nCurDifficulty;
                record.big = world->m_nCurBigLevel;
                record.small = world->m_nCurSmallLevel;
                report.battles.push_back(record);
                // The new record is already in the list and counts itself. With a limit of 3, the
                // fourth start gives 4 and stops the run. onFailed stops at the limit by itself,
                // so this catches tries that ended another way, such as a battle left for taking
                // too long.
                if (triesOf(record) > plan_.triesPerLevel) {
                    note("level " + record.level() + " tried " + std::to_string(plan_.triesPerLevel) + " times: the run stops here");
                    end(false);
                    return;
                }
                note("battle " + record.level() + " starts, coins " + std::to_string(MoneyData::shared()->getCoinsNum()) +
                     ", strength " + std::to_string(MoneyData::shared()->getStrengthValue(false)));
            } else {
                note("endless battle starts");
            }
        }
        ++battleFrame_;
        HudLayer* hud = stage->getm_pHud();
        // With the environment variable set, a state line is logged every 1800 frames, which is 30
        // seconds at 60 frames a second. Sprites are left out of the HUD's children so that
        // dialogs and layers stand out.
        if (std::getenv("PLAYTHROUGH_TRACE") && battleFrame_ % 1800 == 0) {
            std::string kids;
            for (engine::Node* child : hud->getChildren())
                if (!dynamic_cast<engine::Sprite*>(child)) kids += std::string(typeid(*child).name()) + " ";
            const EnemyManager* enemies = stage->getm_pEnemyManager();
            note("  " + std::to_string(battleFrame_ / 60) + " s: state " + std::to_string(stage->getm_nGameState()) + " hp " +
                 std::to_string(static_cast<int>(stage->getm_pHero()->getm_fHP())) + " at " +
                 std::to_string(static_cast<int>(stage->getm_pHero()->getPositionX())) + "," +
                 std::to_string(static_cast<int>(stage->getm_pHero()->getPositionY())) + " enemies " +
                 std::to_string(enemies ? enemies->stageEnemyCount() : -1) + " doors " +
                 std::to_string(enemies ? enemies->getm_pTempOutDoors().size() : 0) + " hud " + kids);
        }
        auto* win = dynamic_cast<GeneralDialog*>(hud->getChildByTag(10003));
        auto* failed = childOf<GameFailLayer>(hud);
        auto* endlessResult = childOf<UIInfiniteFailedLayer>(hud);
        // The limit is for story battles without a result dialog. Once passed, leaveBattle runs on
        // each frame until the stage is gone.
        if (!endless_ && !win && !failed && battleFrame_ > plan_.battleFrameLimit) {
            leaveBattle(hud);
            return;
        }
        // A fail dialog that is closing counts as play again, so the pilot takes over after a
        // revival. In the endless battle the pilot stops once the planned wave is reached: with
        // endlessWaves at 5, wave 5 is no longer piloted.
        const bool piloting = !win && !(failed && !failed->isClosing()) && !endlessResult &&
                              !(endless_ && PlayerData::shared()->getInfiniteWave() >= plan_.endlessWaves);
        if (piloting) {
            dialogFrames_ = 0;
            if (pilot_.step) pilot_.step(battleFrame_);
            return;
        }
        // This runs on each frame without piloting, so a pilot's release must bear being called
        // again and again.
        if (pilot_.release) pilot_.release();
        if (!win && !failed && !endlessResult) return;  // endless: the hero stands until he falls
        // A dialog is answered on its 40th frame. The count then restarts, so the handlers may be
        // called again for the same dialog and have to cope with that.
        if (++dialogFrames_ < kDialogSettleFrames) return;
        dialogFrames_ = 0;
        if (win && win->getSecondButton()) onWon(stage, win);
        else if (failed && !failed->isClosing()) onFailed(failed);
        else if (endlessResult) onEndlessOver(endlessResult);
    }

    // A battle that goes on too long (an enemy out of the bot's reach) is left as a player
    // would: the pause button, leave, yes. It counts as a lost try.
    void leaveBattle(HudLayer* hud)
    {
        if (pilot_.release) pilot_.release();
        // One tap every 30 frames gives the dialog opened by the last tap time to appear.
        if (battleFrame_ % 30 != 0) return;
        BattleRecord& record = report.battles.back();
        // The frame count is still 0 on the first pass only, so the leaving is noted once although
        // this code runs repeatedly. The record's won flag is not set.
        if (record.frames == 0) {
            record.frames = battleFrame_;
            note("battle " + record.level() + " left after " + std::to_string(battleFrame_ / 60) + " s without an end");
        }
        // The checks go from the last dialog back to the first: answer the question if it is up,
        // else press leave in the pause dialog, else open the pause. Each call thus moves one step
        // on, whatever state it finds.
        if (auto* question = childOf<GeneralDialog>(hud)) {
            if (question->getFirstButton()) scenario::tapAt(scenario::centreOf(question->getFirstButton()));
        } else if (auto* pause = childOf<UIPause>(hud)) {
            scenario::tapAt(scenario::centreOf(pause->getLeaveButton()));
        } else {
            scenario::tapWidget(hud, "Button_799");
        }
    }

    void onWon(StageScene* stage, GeneralDialog* dialog)
    {
        GameWorld* world = GameWorld::shared();
        BattleRecord& record = report.battles.back();
        if (record.won) return;  // already answered; the dialog is fading
        // Set before the checks below, because winsOf counts this record too and a first win must
        // give 1.
        record.won = true;
        record.frames = battleFrame_;
        record.hurts = stage->getm_pHero()->getm_nHasGetHurtNum();
        // The amounts were measured while the dialog opened, so coins landing during the wait
        // since then do not distort them.
        record.coinsPaid = g_payment.coinsAfter - g_payment.coinsBefore;
        record.diamondsPaid = g_payment.diamondsAfter - g_payment.diamondsBefore;
        const int d = record.difficulty, b = record.big, s = record.small;
        note("battle " + record.level() + " won in " + std::to_string(battleFrame_ / 60) + " s, hurts " +
             std::to_string(record.hurts) + ", paid " + std::to_string(record.coinsPaid) + " coins " +
             std::to_string(record.diamondsPaid) + " diamonds");

        if (record.coinsPaid != GeneralDialog::coinRewardForBigLevel(b))
            fault(record.level() + ": the win paid " + std::to_string(record.coinsPaid) + " coins");
        // A first win earns one diamond and a repeat none. Earlier wins are looked up in this
        // session's records, not in the save.
        const bool firstWin = winsOf(d, b, s) == 1;
        if (record.diamondsPaid != (firstWin ? 1 : 0))
            fault(record.level() + ": the win paid " + std::to_string(record.diamondsPaid) + " diamonds");
        // The stored count may be lower than this battle's hurts but not higher or negative: after
        // 3 hurts, 0 to 3 pass and 4 is a fault.
        const int stored = world->getHeroHurtNumOfLittleLevel(d, b, s);
        if (stored < 0 || stored > record.hurts)
            fault(record.level() + ": grade count " + std::to_string(stored) + " after " + std::to_string(record.hurts) + " hurts");
        // After the last small level of a big level there is no s + 1, so the next big level and
        // its first small level must both be open instead.
        const bool nextOpen = s + 1 < GameWorld::kSmallLevels ? world->isLittleLevelUnClock(d, b, s + 1)
                                                               : world->isBigLevelUnClock(d, b + 1) &&
                                                                     world->isLittleLevelUnClock(d, b + 1, 0);
        if (!nextOpen) fault(record.level() + ": the next level is still locked");
        // GUN_NONE means that the level unlocks no gun, and the check is skipped.
        const GunType gun = world->getUnClockGunFromLevel(d, b, s);
        if (gun != GUN_NONE && !PlayerData::shared()->isGunHasUnClock(gun))
            fault(record.level() + ": its gun " + GameWorld::getGunTableKey(gun) + " is still locked");
        if (!g_payment.saved) fault(record.level() + ": the save on disk is not the progress after the win");
        scenario::tapAt(scenario::centreOf(dialog->getSecondButton()));  // next
    }

    // Counts the battles recorded for this level, won or not, including the one under way.
    int triesOf(const BattleRecord& level) const
    {
        int tries = 0;
        for (const BattleRecord& r : report.battles)
            if (r.difficulty == level.difficulty && r.big == level.big && r.small == level.small) ++tries;
        return tries;
    }

    int winsOf(int d, int b, int s) const
    {
        int wins = 0;
        for (const BattleRecord& r : report.battles)
            if (r.won && r.difficulty == d && r.big == b && r.small == s) ++wins;
        return wins;
    }

    void onFailed(GameFailLayer* dialog)
    {
        BattleRecord& record = report.battles.back();
        GameWorld* world = GameWorld::shared();
        // A revival continues the same battle, so the record stays open and no new try is counted.
        if (world->m_nRebirthNum > 0) {
            note("battle " + record.level() + ": the hero fell, free revival");
            dialog->onRevivePressed();
            return;
        }
        record.frames = battleFrame_;
        const int tries = triesOf(record);
        // The current loss is included: with a limit of 3, the third loss ends the run and the
        // first two are played again.
        if (tries >= plan_.triesPerLevel) {
            note("battle " + record.level() + " lost " + std::to_string(tries) + " times: the run stops here");
            end(false);
            return;
        }
        note("battle " + record.level() + " lost, played again");
        dialog->onReplayPressed();
    }

    void onEndlessOver(UIInfiniteFailedLayer* dialog)
    {
        // A wave count of 0 or more means the dialog was answered already. Without this check a
        // second call would log and check the same result again.
        if (report.endlessWaves >= 0) return;
        report.endlessWaves = PlayerData::shared()->getInfiniteWave();
        report.endlessCoinsPaid = g_payment.coinsAfter - g_payment.coinsBefore;
        report.endlessDiamondsPaid = g_payment.diamondsAfter - g_payment.diamondsBefore;
        note("endless battle over at wave " + std::to_string(report.endlessWaves) + ", paid " +
             std::to_string(report.endlessCoinsPaid) + " coins " + std::to_string(report.endlessDiamondsPaid) + " diamonds");
        // Each wave is worth 100 coins and every full five waves a diamond: wave 7 must pay 700
        // coins and 7 / 5 = 1 diamond.
        if (report.endlessCoinsPaid != report.endlessWaves * 100 || report.endlessDiamondsPaid != report.endlessWaves / 5)
            fault("the endless result paid the wrong reward");
        if (!g_payment.saved) fault("the save on disk is not the progress after the endless battle");
        // From here on the menu and the store no longer head for the endless battle, and the store
        // can finish the session.
        endlessDone_ = true;
        dialog->onLeavePressed();
    }

    // ---------------------------------------------------------------- menus

    std::string menuSituation() const
    {
        // The goods dialog is a child of the store, so it has to be told apart here or the store
        // behind it would be acted on.
        if (auto* store = steadyScreen<NUIStoreLayer>())
            return childOf<UIBeforeGameStore>(store) ? "goods" : "store";
        if (steadyScreen<UIMainMenuLayer>()) return "menu";
        if (steadyScreen<UIDifficultyChooseLayer>()) return "difficulty";
        if (auto* levels = steadyScreen<NUIBigLevelLayer>()) {
            // The grid is asked for first, so it wins if the carousel is still there behind it.
            if (levels->getGrid()) return "grid";
            if (levels->getCarousel() && !levels->getCarousel()->getIsMoving()) return "carousel";
        }
        return "";
    }

    // The screens are fetched again without a null check. That holds because menuSituation found
    // them earlier in the same frame, so call this with a name fresh from there.
    void actOnMenu(const std::string& situation)
    {
        if (situation == "menu") {
            auto* menu = steadyScreen<UIMainMenuLayer>();
            // The starting progress is taken at the first main menu only; later visits must not
            // overwrite it.
            if (!sawMenu_) report.atFirstMenu = Progress::now();
            sawMenu_ = true;
            const bool endless = storyDone() && plan_.endlessWaves > 0 && !endlessDone_;
            note(endless ? "main menu: endless" : "main menu: start");
            scenario::tapWidget(menu, endless ? "btn_juqing" : "btn_start");
        } else if (situation == "difficulty") {
            // Button 0 matches the difficulty 0 that the level lookups in this class ask about.
            scenario::tapAt(scenario::centreOf(steadyScreen<UIDifficultyChooseLayer>()->getDifficultyButton(0)));
        } else if (situation == "carousel") {
            Turntable* carousel = steadyScreen<NUIBigLevelLayer>()->getCarousel();
            // A tap turns a side scene to the front; a tap on the front scene opens it.
            scenario::tapAt(scenario::centreOf(carouselItem(carousel, highestOpenBigLevel())));
        } else if (situation == "grid") {
            // Indices start at 0 and the log counts from 1, so big 0 and small 2 are noted as
            // "1-3". The grid's children are found by tag, which is the small level's index.
            const int big = GameWorld::shared()->m_nCurBigLevel;
            const int small = GameWorld::shared()->getNearestSmallLevelID(0, big);
            note("level grid: level " + std::to_string(big + 1) + "-" + std::to_string(small + 1));
            scenario::tapAt(scenario::centreOf(steadyScreen<NUIBigLevelLayer>()->getGrid()->getChildByTag(small)));
        } else if (situation == "store") {
            atStore(steadyScreen<NUIStoreLayer>());
        } else if (situation == "goods") {
            childOf<UIBeforeGameStore>(steadyScreen<NUIStoreLayer>())->onGamingPressed();
        }
    }

    // Makes at most one purchase per call. After buying it returns, and the next settled frame
    // shops again; the session moves on only when the shopper wants nothing more.
    void atStore(NUIStoreLayer* store)
    {
        // The shopper keeps its faults from earlier visits, so only those added by this call are
        // copied into the report.
        const size_t faultsBefore = shopper_.faults().size();
        const std::string bought = shopper_.shopOnce(store);
        for (size_t i = faultsBefore; i < shopper_.faults().size(); ++i) fault(shopper_.faults()[i]);
        if (!bought.empty()) {
            report.purchases.push_back(bought);
            note("store: " + bought + " (coins " + std::to_string(MoneyData::shared()->getCoinsNum()) + ", diamonds " +
                 std::to_string(MoneyData::shared()->getZuanNum()) + ")");
            if (!saveOnDiskIsCurrent()) fault("the save on disk is not the progress after: " + bought);
            return;
        }
        GameWorld* world = GameWorld::shared();
        // The endless battle comes after the planned story wins, if the plan asks for it and it
        // has not been played.
        const bool endlessNext = storyDone() && plan_.endlessWaves > 0 && !endlessDone_;
        if (storyDone() && !endlessNext) {
            note("store: the session ends here");
            end(true);
        } else if (endlessNext && world->getGamingMode() != 1) {
            // The endless battle is chosen at the main menu, so a store reached in story mode has
            // to be left first.
            world->replaceToMainMenu();
        } else if (!endlessNext && MoneyData::shared()->getStrengthValue(true) < 5) {
            // With less than 5 strength no story battle is started. The report marks this apart
            // from a finished session, so a caller can tell the two endings from each other.
            note("store: out of strength, the session ends");
            report.outOfStrength = true;
            end(false);
        } else if (!startPressed_) {
            // One press: the button stays off while the strength icon flies.
            startPressed_ = true;
            // onFrame clears startPressed_ when the situation changes, which allows one press on
            // the next visit.
            store->onFirePressed();
        }
    }

    SessionPlan plan_;
    std::function<Pilot()> makePilot_;
    Shopper& shopper_;
    Pilot pilot_;
    // Used only to compare addresses, never to reach the stage, since the stage may be gone by
    // then.
    StageScene* battle_ = nullptr;
    int battleFrame_ = 0;
    int dialogFrames_ = 0;
    bool endless_ = false;
    bool endlessDone_ = false;
    bool sawMenu_ = false;
    bool startPressed_ = false;
    std::string lastSituation_;
    int settled_ = 0;
};

} // namespace

// Endless battles have no record and do not count. A level won twice counts twice.
int SessionReport::storyWins() const
{
    int wins = 0;
    for (const BattleRecord& battle : battles) wins += battle.won;
    return wins;
}

SessionReport runSession(const std::string& saveDir, const SessionPlan& plan, const std::function<Pilot()>& makePilot,
                         Shopper& shopper)
{
    engine::FileUtils::getInstance()->setWritablePath(saveDir);
    g_realOpeners = battledialogs::openers();
    // The copy keeps the openers that are not watched, so those dialogs open as usual.
    HudLayer::DialogOpeners watched = g_realOpeners;
    watched.openWin = &openWinWatched;
    watched.openFailed = &openFailedWatched;
    HudLayer::dialogOpeners() = watched;

    Session session(plan, makePilot, shopper);
    engine::HeadlessOptions options;
    options.frames = plan.maxFrames;
    // A fixed seed and a start time taken from the plan let a run be repeated under the same
    // conditions.
    options.seed = 20261225;
    options.clockStartMicros = plan.clockStartMicros;
    // The callback holds the session by reference, so the session must live until platform.run
    // returns.
    options.onFrame = [&session](int frame) { session.onFrame(frame); };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    // The openers and the two HUD flags are static and outlast the run. Left as they are, the next
    // session would wrap the watchers in themselves and call them without end, or begin with a
    // button held.
    HudLayer::dialogOpeners() = g_realOpeners;
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
    return session.report;
}

} // namespace playthrough
