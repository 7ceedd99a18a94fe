// The battle's dialogs in whole headless runs: a lost battle revived from the failed
// dialog; the pause dialog left through its question; the music switch of the main menu's
// settings heard at once and kept after a restart; and an off-screen picture of every
// dialog over a real battle or menu, written into the build folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/LaunchSettings.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"
#include "platform/MusicHelper.h"
#include "scene/BattleDialogs.h"
#include "scene/GameFailLayer.h"
#include "scene/GamingDialogLayer.h"
#include "scene/GeneralDialog.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "scene/UIInfiniteFailedLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/UIPause.h"
#include "scene/UISetDialog.h"
#include "sprite/Hero.h"
#include "ScreenSteps.h"

namespace {

// Both indices count from zero, so 1 and 3 mean the story level 2-4. The tests hand this function
// to BattleApplication as its battle setup, and the win test's expected small level of 4 counts on
// from the 3 set here.
void level2_4(GameWorld* world)
{
    world->m_nCurBigLevel = 1;
    world->m_nCurSmallLevel = 3;
}

// Press and release go out in one call, under one touch id and at one point. The tests rely on a
// button acting inside this call, as several of them read the changed game state on the very next
// line.
void tap(float x, float y)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(7, engine::TouchPhase::Began, engine::Vec2(x, y));
    touches->dispatchTouch(7, engine::TouchPhase::Ended, engine::Vec2(x, y));
}

using scenario::childOf;

// While a transition runs, the running scene is the transition itself, so the search goes on in
// the scene coming in. A screen is therefore found while it is still fading in, and callers wait
// some frames more before they tap it.
template <typename T>
T* screenOf(engine::Scene* scene)
{
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return childOf<T>(scene);
}

// The callbacks ask this from the first frame on, when there may be no world or stage yet. The
// order of the tests matters: each pointer is checked before the term that reads through it.
bool battleRunning()
{
    return GameWorld::exists() && GameWorld::shared()->m_nCurSceneID == SCENE_GAMING && StageScene::stageScene &&
           StageScene::stageScene->getm_nGameState() == GAME_STATE_RUNNING;
}

// Not one flat colour: distinct coarse colours over a sample of the picture.
int distinctColours(engine::SdlRenderer* renderer)
{
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    // A failed read counts as no colours at all, which fails the caller's minimum instead of
    // passing unnoticed.
    if (!renderer->readFramePixels(pixels, width, height)) return 0;
    std::vector<bool> seen(4096, false);
    int distinct = 0;
    // A pixel takes four bytes and every seventh one is sampled; the bound i + 3 keeps the last
    // sample's bytes inside the buffer.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7) {
        // The top four bits of three channels make a 12-bit key, hence the 4096 flags. For example
        // 255, 128, 16 gives 15, 8, 1, so the key is 15 * 256 + 8 * 16 + 1 = 3969. Shades that
        // differ in the low four bits alone count as one colour.
        const int key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
        if (!seen[key]) seen[key] = true, ++distinct;
    }
    return distinct;
}

// Gives each test a save folder of its own, kept until the test ends. A test can thus run the game
// twice and find in the second run what the first one saved, while the next test starts afresh.
class BattleDialogsScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::useGameFilesAndFreshSaves("dialogs");
    }
    // GoogleTest calls this even when a failed ASSERT has left the test body early, so the folder
    // goes and the console log comes back in that case too.
    void TearDown() override
    {
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }
    std::string saveDir_;
};

TEST_F(BattleDialogsScenario, ALostBattleIsRevivedFromTheFailedDialog)
{
    engine::HeadlessOptions options;
    options.frames = 400;
    int start = -1, failedAt = -1, revivedAt = -1;
    bool dialogOpened = false, dialogGone = false, hurtAfterRevive = false;
    float volumeWhenFailed = -1, volumeAfterRevive = -1, hpAfterRevive = 0, maxHp = 0;
    int revivesLeft = -1;
    // The callback just notes what it sees in the locals around it, and the checks follow once the
    // run is over. A fatal ASSERT in here would leave this lambda but not the test.
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        if (start < 0 && battleRunning()) start = frame;
        if (start < 0 || !stage) return;
        Hero* hero = stage->getm_pHero();
        if (frame == start + 30) {
            // Hits until the stage leaves the running state. The limit of 100 turns a hero who
            // cannot be hurt into a failed check instead of an endless loop.
            for (int i = 0; i < 100 && stage->getm_nGameState() == GAME_STATE_RUNNING; ++i) hero->do_Hurt(100000);
            failedAt = frame;
        }
        if (frame == failedAt + 40) {
            dialogOpened = dynamic_cast<GameFailLayer*>(stage->getm_pHud()->getChildByTag(10000)) != nullptr;
            // Must be read before the tap, because the revival brings the volume back from 0 to 1.
            volumeWhenFailed = engine::AudioEngine::getInstance()->getBackgroundMusicVolume();
            tap(400, 168);  // revive
            revivedAt = frame;
            hpAfterRevive = hero->getm_fHP();
            maxHp = hero->getm_fMaxHP();
            revivesLeft = GameWorld::shared()->m_nRebirthNum;
            volumeAfterRevive = engine::AudioEngine::getInstance()->getBackgroundMusicVolume();
            // The revival's invincibility: a hit at once takes nothing.
            hero->do_Hurt(100000);
            // Compared with the health noted before this hit, so any loss at all shows.
            hurtAfterRevive = hero->getm_fHP() < hpAfterRevive;
        }
        if (frame == revivedAt + 20) dialogGone = !childOf<GameFailLayer>(stage->getm_pHud());
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(level2_4));

    // If the battle never ran, the values below still hold their starting numbers; stopping here
    // names the real cause.
    ASSERT_GE(start, 0);
    ASSERT_GE(revivedAt, 0);
    EXPECT_TRUE(dialogOpened);
    EXPECT_FLOAT_EQ(volumeWhenFailed, 0.0f);
    // Without this, the equality below would also hold for a health of 0 out of 0.
    EXPECT_GT(maxHp, 0.0f);
    EXPECT_FLOAT_EQ(hpAfterRevive, maxHp);
    EXPECT_EQ(revivesLeft, 1);
    EXPECT_FLOAT_EQ(volumeAfterRevive, 1.0f);
    EXPECT_FALSE(hurtAfterRevive);
    EXPECT_TRUE(dialogGone);
}

TEST_F(BattleDialogsScenario, PauseThenLeaveThroughTheQuestion)
{
    engine::HeadlessOptions options;
    options.frames = 600;
    // A small script: step is the next action and at is the frame it is due. With the battle
    // running at frame 100, the pause tap comes at 130, the leave tap at 160 and the yes tap at
    // 190.
    int start = -1, step = 0, at = 0;
    bool paused = false, stagePaused = false, questionShown = false;
    int returnTarget = -1;
    bool onBigLevelScreen = false;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        if (start < 0 && battleRunning()) start = frame, at = frame + 30;
        // Stands before the return below so that it looks on each frame after the last tap; the
        // screen change may take some frames to come.
        if (step >= 3 && GameWorld::shared()->m_nCurSceneID == SCENE_BIG_LEVEL) onBigLevelScreen = true;
        if (start < 0 || frame != at || step >= 3) return;
        HudLayer* hud = stage ? stage->getm_pHud() : nullptr;
        // The step moves on as the switch reads it, so each action runs once, and each case sets
        // the frame of the one after it.
        switch (step++) {
        case 0: tap(762, 442); at = frame + 30; break;  // the HUD's pause button
        case 1:
            paused = childOf<UIPause>(hud) != nullptr;
            stagePaused = engine::Director::getInstance()->getScheduler()->isTargetPaused(stage);
            tap(213, 201);  // leave
            at = frame + 30;
            break;
        case 2:
            // Both halves count: the question has to be there and the pause dialog it came from
            // has to be gone.
            questionShown = childOf<GeneralDialog>(hud) != nullptr && !childOf<UIPause>(hud);
            tap(266, 158);  // yes
            returnTarget = GameWorld::shared()->m_nReturnTarget;
            at = frame + 1;
            break;
        default: break;
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(level2_4));

    ASSERT_GE(start, 0);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(stagePaused);
    EXPECT_TRUE(questionShown);
    EXPECT_EQ(returnTarget, 3);  // to the big-level screen
    EXPECT_TRUE(onBigLevelScreen);
}

TEST_F(BattleDialogsScenario, TheMusicSwitchOfTheSettingsIsHeardAtOnceAndKeptAfterARestart)
{
    // May be null where no off-screen renderer can be made. The run then goes on without pictures,
    // since the checks read the game's state and not the pixels.
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    bool musicOff = true, silent = false, markShown = false;
    int menuFrame = -1;
    {
        // The inner block ends the first run's platform and options before the second run sets up
        // its own.
        engine::HeadlessOptions options;
        options.frames = 120;
        options.renderer = renderer.get();
        options.onFrame = [&](int frame) {
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            UIMainMenuLayer* menu = screenOf<UIMainMenuLayer>(running);
            // The later steps count from the first frame that has the menu. Found at frame 10, the
            // settings open at 30, the music is tapped at 60 and the result is read at 70.
            if (menuFrame < 0 && menu) menuFrame = frame;
            if (menuFrame < 0) return;
            if (frame == menuFrame + 20) tap(56, 52);  // the settings button
            if (frame == menuFrame + 50) {
                if (renderer) renderer->saveFrameAsPng(BUILD_RESOURCES_DIR "/../dialog_settings.png");
                tap(261, 211);  // music
            }
            if (frame == menuFrame + 60) {
                if (renderer) renderer->saveFrameAsPng(BUILD_RESOURCES_DIR "/../dialog_settings_music_off.png");
                musicOff = !MusicHelper::shared()->getm_bPlayMusic();
                silent = engine::AudioEngine::getInstance()->getBackgroundMusicVolume() == 0.0f;
                UISetDialog* settings = menu ? childOf<UISetDialog>(menu) : nullptr;
                markShown = settings && settings->getMusicOffMark()->isVisible();
            }
        };
        engine::HeadlessPlatform platform(options);
        platform.run(createGameApplication());
    }
    ASSERT_GE(menuFrame, 0);
    EXPECT_TRUE(musicOff);
    EXPECT_TRUE(silent);
    EXPECT_TRUE(markShown);

    // The next run of the game starts with the music off and the menu track silent.
    bool stillOff = false, stillSilent = false;
    std::string track;
    {
        engine::HeadlessOptions options;
        // No taps in this run: whatever it finds at frame 20 comes from the start of the game
        // itself.
        options.frames = 30;
        options.onFrame = [&](int frame) {
            if (frame != 20) return;
            stillOff = !MusicHelper::shared()->getm_bPlayMusic();
            stillSilent = engine::AudioEngine::getInstance()->getBackgroundMusicVolume() == 0.0f;
            // The menu track is expected to be set even though nothing is heard: the music is
            // silenced through its volume, not by leaving the track out.
            track = engine::AudioEngine::getInstance()->getBackgroundMusicFile();
        };
        engine::HeadlessPlatform platform(options);
        platform.run(createGameApplication());
    }
    EXPECT_TRUE(stillOff);
    EXPECT_TRUE(stillSilent);
    EXPECT_EQ(track, "raw/menu.mp3");
}

TEST_F(BattleDialogsScenario, TheWinDialogsNextLeavesForTheNextLevelThroughTheStore)
{
    engine::HeadlessOptions options;
    options.frames = 300;
    int start = -1, coinsBefore = -1, coinsPaid = -1, returnTarget = -1, smallLevel = -1;
    bool winShown = false, leftBattle = false;
    // Stays null until the next button has been tapped, so scene changes during loading do not
    // count as leaving the battle.
    engine::Scene* battle = nullptr;
    options.onFrame = [&](int frame) {
        // The store, or the next battle's loading while the store has nothing to sell.
        if (battle && engine::Director::getInstance()->getRunningScene() != battle) leftBattle = true;
        StageScene* stage = StageScene::stageScene;
        if (start < 0 && battleRunning()) start = frame;
        if (start < 0 || !stage) return;
        if (frame == start + 10) {
            // Read before the win, which pays at once or soon after; the test then checks the
            // difference and does not depend on the coins owned at the start.
            coinsBefore = MoneyData::shared()->getCoinsNum();
            stage->do_GameWin();  // the stage is cleared (how is the enemy manager's business)
        }
        if (frame == start + 40) {
            winShown = dynamic_cast<GeneralDialog*>(stage->getm_pHud()->getChildByTag(10003)) != nullptr;
            coinsPaid = MoneyData::shared()->getCoinsNum() - coinsBefore;
            tap(572, 122);  // next
            // Taken right after the tap, which relies on the scene changing on a later frame and
            // not inside the tap.
            battle = engine::Director::getInstance()->getRunningScene();
            returnTarget = GameWorld::shared()->m_nReturnTarget;
            smallLevel = GameWorld::shared()->m_nCurSmallLevel;
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(level2_4));

    ASSERT_GE(start, 0);
    EXPECT_TRUE(winShown);
    EXPECT_EQ(coinsPaid, 600);
    EXPECT_EQ(returnTarget, 4);
    EXPECT_EQ(smallLevel, 4);  // 2-4 won: 2-5 is next
    EXPECT_TRUE(leftBattle);
}

TEST_F(BattleDialogsScenario, LosingTheWindowPausesTheBattleOnce)
{
    engine::LaunchSettings& launch = engine::launchSettings();
    // Sends the real application straight into level 2-4. This test needs that application instead
    // of BattleApplication, because its own background and foreground handlers are what is tried
    // here.
    launch.startArgument = "level=2:4";
    engine::HeadlessOptions options;
    options.frames = 400;
    int start = -1, pauses = -1;
    bool stagePaused = false, heroStill = false;
    float heroX = 0;
    options.onFrame = [&](int frame) {
        if (start < 0 && battleRunning()) {
            // The touch is moved 55 units to the right and not released, so the hero would go on
            // walking if the pause did not hold him.
            start = frame;
            // Walking right when the window goes.
            engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(3, engine::TouchPhase::Began,
                                                                                 engine::Vec2(95, 95));
            engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(3, engine::TouchPhase::Moved,
                                                                                 engine::Vec2(150, 95));
        }
        if (start < 0) return;
        if (frame == start + 20) {
            engine::Application* app = engine::Application::getInstance();
            app->applicationDidEnterBackground();
            app->applicationDidEnterBackground();  // focus lost, then minimised
            app->applicationWillEnterForeground();
            heroX = StageScene::stageScene->getm_pHero()->getPositionX();
        }
        if (frame == start + 60) {
            StageScene* stage = StageScene::stageScene;
            // Starts from -1 outside, so a count that was not taken differs from a count of no
            // dialogs. Each pause dialog on the HUD adds one, and a second one from the repeated
            // background call would make it 2.
            pauses = 0;
            for (engine::Node* child : stage->getm_pHud()->getChildren()) pauses += dynamic_cast<UIPause*>(child) != nullptr;
            stagePaused = engine::Director::getInstance()->getScheduler()->isTargetPaused(stage);
            heroStill = stage->getm_pHero()->getPositionX() == heroX;
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    // The settings are shared by the whole process and launch is a reference to them; without this
    // reset later runs would also start in that level.
    launch = engine::LaunchSettings{};

    ASSERT_GE(start, 0);
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(stagePaused);
    EXPECT_TRUE(heroStill);
}

// Every battle dialog over the running battle, each drawn once it has popped in.
TEST_F(BattleDialogsScenario, EveryBattleDialogDrawnOffScreen)
{
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    struct Shot {
        const char* file;
        // Puts the dialog on the HUD and returns it, so the callback can take it off again after
        // its picture.
        std::function<engine::Node*(HudLayer*)> open;
        int frames = 65;  // after opening: popped in (0.3 s), the story's slide-in (0.8 s) done
    };
    // The order matters, as all the shots share one battle and what a shot changes stays changed.
    // The failed dialog with revives must come before the one that sets them to 0, and the plain
    // win before the one that moves to small level 6.
    const std::vector<Shot> shots = {
        {"dialog_failed.png", [](HudLayer* hud) {
             MoneyData::shared()->alertZuanNum(7);
             auto* d = GameFailLayer::create();
             hud->addChild(d, 100);
             return d;
         }},
        {"dialog_failed_no_revives.png", [](HudLayer* hud) {
             GameWorld::shared()->m_nRebirthNum = 0;
             auto* d = GameFailLayer::create();
             hud->addChild(d, 100);
             return d;
         }},
        {"dialog_win.png", [](HudLayer* hud) {
             auto* d = GeneralDialog::create();
             d->initGameWinDialog(nullptr, nullptr, nullptr, 3);
             hud->addChild(d, 99);
             return d;
         }, 140},  // the coins count up for two seconds
        {"dialog_win_new_gun.png", [](HudLayer* hud) {
             GameWorld::shared()->m_nCurSmallLevel = 6;  // 2-7 gives a new gun
             auto* d = GeneralDialog::create();
             d->initGameWinDialog(nullptr, nullptr, nullptr, 0);
             hud->addChild(d, 99);
             return d;
         }, 140},
        {"dialog_pause.png", [](HudLayer* hud) {
             auto* d = UIPause::create();
             hud->addChild(d, 100);
             return d;
         }},
        {"dialog_leave_question.png", [](HudLayer* hud) {
             battledialogs::openLeaveBattleQuestion(hud);
             return childOf<GeneralDialog>(hud);
         }},
        {"dialog_no_gun.png", [](HudLayer* hud) {
             auto* d = GeneralDialog::create();
             d->initCannotGamingWithoutGunDialog(nullptr, nullptr, nullptr, GeneralDialog::kNoGunEquipped);
             hud->addChild(d, 100);
             return d;
         }},
        {"dialog_strength.png", [](HudLayer* hud) {
             auto* d = GeneralDialog::create();
             d->initStrenthNotEnough(nullptr, nullptr, nullptr);
             hud->addChild(d, 100);
             return d;
         }},
        {"dialog_endless_result.png", [](HudLayer* hud) {
             PlayerData::shared()->setInfiniteWave(12);
             auto* d = UIInfiniteFailedLayer::create();
             hud->addChild(d, 100);
             return d;
         }},
        {"dialog_story.png", [](HudLayer* hud) {
             auto* d = GamingDialogLayer::create(nullptr, nullptr, nullptr, 4);
             hud->addChild(d, 1000);
             return d;
         }},
    };
    engine::HeadlessOptions options;
    options.frames = 200;
    // Eight shots of 65 frames and two of 140 make 800; with 5 spare for each of the ten and the
    // 200 above, the run lasts 1050 frames. A new shot should bring its own time through this
    // loop.
    for (const Shot& shot : shots) options.frames += shot.frames + 5;
    options.renderer = renderer.get();
    int start = -1, openedAt = 0;
    size_t next = 0;
    engine::Node* open = nullptr;
    std::vector<int> colours;
    engine::LogCapture log;
    options.onFrame = [&](int frame) {
        if (start < 0 && battleRunning()) {
            start = frame + 30;
            log.clear();  // what the dialogs log, not the battle's loading
        }
        if (start < 0 || frame < start || next >= shots.size()) return;
        HudLayer* hud = StageScene::stageScene->getm_pHud();
        // A null pointer means the next dialog is due. If an opener returns null, this repeats on
        // each frame and moves openedAt along, so its picture is not taken and the count check
        // after the run fails.
        if (!open) {
            open = shots[next].open(hud);
            openedAt = frame;
        }
        if (frame == openedAt + shots[next].frames) {
            renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + shots[next].file).c_str());
            colours.push_back(distinctColours(renderer.get()));
            // Done after the picture and the colour count, so that the next dialog is drawn over
            // the battle and not over this one.
            if (open) open->removeFromParentAndCleanup(true);
            open = nullptr;
            ++next;
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(level2_4));

    // Fatal on purpose: the loop below uses one index for both lists and would read past the end
    // of a shorter colours.
    ASSERT_EQ(colours.size(), shots.size());
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_GT(colours[i], 40) << shots[i].file;
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("Assert failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("layout"), std::string::npos) << line;
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    }
}

} // namespace
