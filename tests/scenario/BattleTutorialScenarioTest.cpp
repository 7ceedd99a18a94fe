// The two battle tutorials played through, headless with a fixed seed, as a new player does:
// the story dialog opens and is tapped away, then the lesson's markers guide the player. The
// first tutorial (walk to the ring, shoot its enemy, reload) and the second (the bomb on the
// eight enemies round the hero) each end in the running state, saved as complete; leaving the
// first through the controls overlay ends the lesson without marking it complete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/UIWidget.h"
#include "game/advance/XSkillButton.h"
#include "map/HTMXTiledMap.h"
#include "scene/BattleDialogs.h"
#include "scene/HudLayer.h"
#include "scene/HudWidgetNames.h"
#include "scene/StageScene.h"

namespace {

// The tests count their own frames from this one (the walk starts at 150, the help tap falls at
// 165, the bomb at 175), so moving it moves them all. It must stay late enough for the dialog to
// be up, or the single tap is lost.
constexpr int kDialogTapFrame = 145;  // the battle and its dialog are up from about frame 130

// A stand-in for the story dialog: covers the battle and closes on a tap.
class StoryDialog : public engine::Layer {
public:
    // Shared by all dialogs because a dialog is gone by the time a test checks it. play() empties
    // the list at its start, so it describes the latest run only.
    static std::vector<int> textsShown;
    static StoryDialog* open(HudLayer* hud, int textId, void (*closed)(HudLayer*))
    {
        auto* dialog = new StoryDialog();
        dialog->init();
        dialog->autorelease();
        dialog->hud_ = hud;
        dialog->closed_ = closed;
        // The low priority number puts the dialog ahead of the battle's controls, and ccTouchBegan
        // claims a touch wherever it lands, so a tap at any point closes it.
        dialog->setTouchPriority(-200);
        dialog->setTouchEnabled(true);
        hud->addChild(dialog, 1000);
        textsShown.push_back(textId);
        return dialog;
    }
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ccTouchEnded(engine::Touch*, engine::Event*) override
    {
        // Both members are copied first: removing the dialog can free it, after which hud_ and
        // closed_ could no longer be read. The callback runs last, with the dialog already off the
        // HUD.
        HudLayer* hud = hud_;
        void (*closed)(HudLayer*) = closed_;
        removeFromParentAndCleanup(true);
        if (closed) closed(hud);
    }

private:
    HudLayer* hud_ = nullptr;
    void (*closed_)(HudLayer*) = nullptr;
};
std::vector<int> StoryDialog::textsShown;

// Presses and lifts within one call, so the whole tap falls in one frame. Finger 9 is not used by
// the touch scripts, which hold 1, 2 and 3, so a tap cannot end one of their touches.
void tapAt(const engine::Vec2& at)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(9, engine::TouchPhase::Began, at);
    touches->dispatchTouch(9, engine::TouchPhase::Ended, at);
}

engine::Vec2 worldCentre(engine::Node* node)
{
    // A node's position is in its parent's space, so the parent does the conversion; without a
    // parent it is taken as a world position already.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Tutorial ids as the save records hold them after a fresh read.
bool savedComplete(int id)
{
    GameWorld* world = GameWorld::shared();
    const std::vector<int> now = world->m_vCompletedTeaching;
    // The list in memory is emptied before the read; otherwise a lesson completed in this run but
    // never written could pass as saved. The running game's list is put back afterwards.
    world->m_vCompletedTeaching.clear();
    GameRecord::readRMS();
    const bool saved = world->isThisTeachingComplete(id);
    world->m_vCompletedTeaching = now;
    return saved;
}

// The array is indexed by game state, and -1 means the state was never seen. The four flags are
// filled only on the closing frame, so a run cut off by its frame limit leaves them false whatever
// happened.
struct TutorialRun {
    int firstFrameOfState[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::vector<int> hudTagsSeen, mapTagsSeen;  // tutorial markers seen on screen at some frame
    bool complete111 = false, complete112 = false, saved111 = false, saved112 = false;
};

// Runs until `maxFrames` or 30 frames after the running state. The saves go into a fresh
// folder removed afterwards, or into `keptSaves` when it is given (the caller removes it).
TutorialRun play(void (*setUp)(GameWorld*), const std::string& touches, int maxFrames,
                 const std::function<void(int, StageScene&)>& steps, const std::string& keptSaves = {})
{
    // The fresh folder is made even when `keptSaves` is given; the writable path is then moved
    // away from it. Only this folder is removed at the end, which lets kept saves reach a second
    // run.
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("tutorials");
    if (!keptSaves.empty()) engine::FileUtils::getInstance()->setWritablePath(keptSaves);
    HudLayer::dialogOpeners() = HudLayer::DialogOpeners();
    HudLayer::dialogOpeners().openStory = [](HudLayer* hud, int text, void (*closed)(HudLayer*)) {
        StoryDialog::open(hud, text, closed);
    };
    StoryDialog::textsShown.clear();
    TutorialRun run;
    int endFrame = -1;
    engine::HeadlessOptions options;
    options.frames = maxFrames;
    options.seed = 20261225;
    options.touches = engine::TouchScript::parse(touches);
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        // Frames before the battle is on screen are skipped altogether, so `steps` always gets a
        // stage that has a HUD.
        if (!stage || !stage->getParent() || !stage->getm_pHud()) return;
        // The state is read before `steps` runs, so a change caused by a tap in `steps` is
        // recorded on the next frame at the earliest.
        const int state = stage->getm_nGameState();
        if (state >= 0 && state < 10 && run.firstFrameOfState[state] < 0) run.firstFrameOfState[state] = frame;
        // A marker is added again on each frame it is up, so the lists hold duplicates, and one
        // shown only briefly still counts.
        for (int tag = 1111; tag <= 1130; ++tag) {
            if (stage->getm_pHud()->getChildByTag(tag)) run.hudTagsSeen.push_back(tag);
            if (stage->getm_pHTMXTiledMap()->getChildByTag(tag)) run.mapTagsSeen.push_back(tag);
        }
        steps(frame, *stage);
        // Set once: if the running state is first seen at frame 400, the results are read and the
        // game ended at 430. The limit must leave room for these 30 frames.
        if (endFrame < 0 && state == GAME_STATE_RUNNING) endFrame = frame + 30;
        if (frame == endFrame) {
            GameWorld* world = GameWorld::shared();
            run.complete111 = world->isThisTeachingComplete(111);
            run.complete112 = world->isThisTeachingComplete(112);
            run.saved111 = savedComplete(111);
            run.saved112 = savedComplete(112);
            engine::Director::getInstance()->end();
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUp));
    // The game's own openers again: a later battle of this program must open its dialogs.
    HudLayer::dialogOpeners() = battledialogs::openers();
    // These flags are class-wide and outlive the battle. The first tutorial's script never lifts
    // its firing finger, so a later battle could otherwise find the stick still held.
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
    testsupport::detail::TempFolderRegistry::remove(saveDir);
    return run;
}

bool seen(const std::vector<int>& tags, int tag)
{
    for (int t : tags)
        if (t == tag) return true;
    return false;
}

using testsupport::firstLevelWithTheFirstGun;

void secondLevel(GameWorld* world)
{
    firstLevelWithTheFirstGun(world);
    // Levels count from 0, so 1 is the second level. The first lesson is marked done so that only
    // the bomb lesson is left to teach.
    world->m_nCurSmallLevel = 1;
    world->doCompleteTeachingType(111);
}

// Endless mode as a new player reaches it: the story's selection is still 1-1.
void endlessBattleOfANewPlayer(GameWorld* world)
{
    firstLevelWithTheFirstGun(world);
    world->setGamingMode(1);
}

// 1-1 of the story with the progress the saves hold, as the start-up screen reads it.
void firstLevelFromTheSaves(GameWorld* world)
{
    // The saves are read first so that the level chosen by the next call stands over any selection
    // they hold.
    GameRecord::readRMS();
    firstLevelWithTheFirstGun(world);
}

void tapTheDialogAway(int frame, StageScene&)
{
    if (frame == kDialogTapFrame) tapAt(engine::Vec2(400, 240));
}

class BattleTutorialScenario : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogToConsole(false); }
    void TearDown() override { engine::setLogToConsole(true); }
};

} // namespace

TEST_F(BattleTutorialScenario, TheFirstTutorialPlaysFromItsDialogToTheSavedEnd)
{
    // After the dialog: walk right to the ring 400 points away, hold the fire stick until
    // the lesson's enemy falls, then tap reload once a second.
    const int walkFrom = kDialogTapFrame + 5, walkEnd = walkFrom + 152;
    // Each line is frame, finger, phase and point. Walking, firing and reloading use separate
    // fingers, so the reload taps (337, 397 and so on) do not interrupt the fire held from 307.
    std::ostringstream script;
    script << walkFrom << " 1 began 160 95\n" << walkEnd << " 1 ended 160 95\n" << walkEnd + 5 << " 2 began 709 90\n";
    for (int frame = walkEnd + 35; frame < 60 * 90; frame += 60)
        script << frame << " 3 began 598 57\n" << frame + 2 << " 3 ended 598 57\n";

    const TutorialRun run = play(firstLevelWithTheFirstGun, script.str(), 60 * 90, tapTheDialogAway);
    ASSERT_EQ(StoryDialog::textsShown, std::vector<int>{0}) << "story text 0 opens the lesson";
    const int* state = run.firstFrameOfState;
    // A state never reached is -1, so this check and the strict comparisons after it prove both
    // that each stage came and that they came in order.
    ASSERT_GE(state[GAME_STATE_TEACHING_MOVE], 0);
    ASSERT_GT(state[GAME_STATE_TEACHING_KILL_ENEMY], state[GAME_STATE_TEACHING_MOVE]) << "the ring is reached";
    ASSERT_GT(state[GAME_STATE_TEACHING_FILL_DANJIA], state[GAME_STATE_TEACHING_KILL_ENEMY]) << "its enemy falls";
    ASSERT_GT(state[GAME_STATE_RUNNING], state[GAME_STATE_TEACHING_FILL_DANJIA]) << "the reload ends it";
    for (int tag : {1111, 1112, 1113}) EXPECT_TRUE(seen(run.mapTagsSeen, tag)) << "map marker " << tag;
    for (int tag : {1129, 1130, 1114, 1115, 1116, 1117}) EXPECT_TRUE(seen(run.hudTagsSeen, tag)) << "HUD marker " << tag;
    EXPECT_TRUE(run.complete111);
    EXPECT_TRUE(run.saved111) << "saved as complete";
    EXPECT_FALSE(run.complete112);
}

TEST_F(BattleTutorialScenario, TheSecondTutorialEndsWithTheBombOnItsEightEnemies)
{
    // Set inside the run and checked after it; they start false so that a run which never gets to
    // the bomb frame fails.
    bool eightEnemies = false, bombReady = false, hintsGone = false;
    const int bombFrame = kDialogTapFrame + 30;
    const TutorialRun run = play(secondLevel, "", 60 * 30, [&](int frame, StageScene& stage) {
        tapTheDialogAway(frame, stage);
        if (frame == bombFrame) {
            int enemies = 0;
            for (int tag = StageScene::kBombTutorialFirstTag; tag < StageScene::kBombTutorialFirstTag + 8; ++tag)
                enemies += stage.getm_pHTMXTiledMap()->getChildByTag(tag) != nullptr;
            eightEnemies = enemies == 8;
            XSkillButton* bomb = stage.getm_pHud()->getBombButton();
            bombReady = bomb && bomb->isReady();
            if (bomb) tapAt(worldCentre(bomb));
            // Looked at straight after the tap, in the same frame: the hints must go as the bomb
            // is used, not when its blast ends the lesson.
            hintsGone = !stage.getm_pHud()->getChildByTag(1118) && !stage.getm_pHud()->getChildByTag(1119);
        }
    });
    ASSERT_EQ(StoryDialog::textsShown, std::vector<int>{8}) << "story text 8 opens the lesson";
    EXPECT_TRUE(eightEnemies) << "eight enemies stand round the hero";
    EXPECT_TRUE(bombReady) << "the bomb is ready at once";
    for (int tag : {1118, 1119}) EXPECT_TRUE(seen(run.hudTagsSeen, tag)) << "HUD marker " << tag;
    EXPECT_TRUE(hintsGone) << "the bomb takes the hints away";
    // A running state at or before the bomb frame would mean that something other than the bomb
    // ended the lesson.
    ASSERT_GT(run.firstFrameOfState[GAME_STATE_RUNNING], bombFrame) << "the bomb's blast ends the lesson";
    EXPECT_TRUE(run.complete112);
    EXPECT_TRUE(run.saved112) << "saved as complete";
}

TEST_F(BattleTutorialScenario, LeavingTheFirstTutorialThroughTheControlsOverlayDoesNotCompleteIt)
{
    const int helpFrame = kDialogTapFrame + 20, backFrame = helpFrame + 20;
    const TutorialRun run = play(firstLevelWithTheFirstGun, "", 60 * 10, [&](int frame, StageScene& stage) {
        tapTheDialogAway(frame, stage);
        if (frame == helpFrame) tapAt(worldCentre(stage.getm_pHud()->getWidget(hudwidgets::kHelp)));
        if (frame == backFrame) {
            // A failure here leaves only this callback, not the test: the tap below is skipped and
            // the battle plays on.
            ASSERT_NE(stage.getm_pHud()->getChildByTag(HudLayer::kControlsOverlayTag), nullptr);
            tapAt(engine::Vec2(400, 108));  // the overlay's button back to the battle
        }
    });
    // This must hold before the flags are looked at: without the running state they would keep
    // their initial false, and the checks below would prove nothing.
    ASSERT_GT(run.firstFrameOfState[GAME_STATE_RUNNING], backFrame - 1) << "the overlay's button leaves the lesson";
    EXPECT_FALSE(run.complete111) << "without completing it";
    EXPECT_FALSE(run.saved111);
}

TEST_F(BattleTutorialScenario, OnADesktopTheStickHintNamesTheKeysToo)
{
    struct Case {
        bool desktop;
        const char* frame;
    };
    for (const Case& c : {Case{false, "jiantou_yaogan_zi.png"}, Case{true, "hint_move_keys.png"}}) {
        SCOPED_TRACE(c.frame);
        // Set before the battle is built and put back after it, since the setting is class-wide
        // and would reach later tests.
        HudLayer::setDesktopHints(c.desktop);
        bool shown = false;
        play(firstLevelWithTheFirstGun, "", kDialogTapFrame + 3, [&](int frame, StageScene& stage) {
            tapTheDialogAway(frame, stage);
            if (frame != kDialogTapFrame + 2) return;
            auto* hint = dynamic_cast<engine::Sprite*>(stage.getm_pHud()->getChildByTag(1130));
            engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->spriteFrameByName(c.frame);
            // A frame missing from the cache gives false, so a wrong or unloaded picture name
            // fails the test.
            shown = hint && wanted && hint->isFrameDisplayed(wanted);
        });
        HudLayer::setDesktopHints(false);
        EXPECT_TRUE(shown);
    }
}

TEST_F(BattleTutorialScenario, AnEndlessBattleNeverTeachesAndLeavesTheLessonToTheFirstStoryLevel)
{
    // Lives until the test ends, so the story battle starts on the very saves the endless battle
    // left.
    testsupport::TempFolder saves("endless-first");
    const TutorialRun endless = play(endlessBattleOfANewPlayer, "", 60 * 5, tapTheDialogAway, saves.path());
    EXPECT_TRUE(StoryDialog::textsShown.empty()) << "no lesson's story dialog";
    EXPECT_GE(endless.firstFrameOfState[GAME_STATE_RUNNING], 0) << "the endless battle runs at once";
    // -1 for each state in the range shows that no lesson was entered even for a single frame.
    for (int state = GAME_STATE_TEACHING; state <= GAME_STATE_TEACHING_BOMB_KILL; ++state)
        EXPECT_EQ(endless.firstFrameOfState[state], -1) << "tutorial state " << state;
    EXPECT_TRUE(endless.hudTagsSeen.empty() && endless.mapTagsSeen.empty()) << "no lesson markers";
    EXPECT_FALSE(endless.saved111);

    // The run stops three frames after the dialog tap, enough to see the walking lesson begin and
    // too soon for it to be finished.
    const TutorialRun story = play(firstLevelFromTheSaves, "", kDialogTapFrame + 3, tapTheDialogAway, saves.path());
    EXPECT_EQ(StoryDialog::textsShown, std::vector<int>{0}) << "the first story level opens its lesson";
    EXPECT_GE(story.firstFrameOfState[GAME_STATE_TEACHING_MOVE], 0);
    EXPECT_EQ(story.firstFrameOfState[GAME_STATE_RUNNING], -1);
}
