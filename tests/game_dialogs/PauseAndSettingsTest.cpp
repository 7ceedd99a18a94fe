// The pause and settings dialogs: the aim-mode button and its two readings, the music and
// effects switches (heard at once, kept for the next run), continue and leave.
#include <fstream>
#include <sstream>
#include <string>

#include "DialogTestSupport.h"
#include "scene/PlayerSettings.h"
#include "engine/ActionInterval.h"
#include "game/utils/Tools.h"
#include "scene/GeneralDialog.h"
#include "scene/UIPause.h"
#include "scene/UISetDialog.h"

namespace {

using dialogtest::DialogTest;

// Adds a way to open either dialog and a view of the settings file as written on disk.
class PauseAndSettings : public DialogTest {
protected:
    // Returns the dialog after 24 frames on screen, at z-order 100 above the stage. The scene owns
    // it, so a test that closes it must retain it first to look at it afterwards.
    template <typename T>
    T* open()
    {
        T* dialog = T::create();
        scene_->addChild(dialog, 100);
        seconds(0.4f);
        return dialog;
    }
    // Reads the file anew on each call, so a comparison covers what was really written and not the
    // values in memory. A file that cannot be opened gives an empty string.
    std::string savedSettings() const
    {
        std::ifstream file(saveDir_ + PlayerSettings::kFileName);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(PauseAndSettings, TheAimButtonShowsTheModeInThePauseAndTheOtherModeInTheSettings)
{
    UIPause* pause = open<UIPause>();
    UISetDialog* settings = open<UISetDialog>();
    // In mode 0 the two dialogs show opposite frames: the pause names the current mode, the
    // settings the one a press would switch to. After the press to mode 1 the frames swap.
    EXPECT_TRUE(hasFrame(pause->getControlModeButton()->getSprite(), "an_zt_zdmz.png"));
    EXPECT_TRUE(hasFrame(settings->getControlModeButton()->getSprite(), "an_zt_zdsd.png"));
    settings->onControlModePressed(nullptr);
    EXPECT_EQ(GameWorld::shared()->m_nControlMode, 1);
    // The press was handled by the settings dialog; the pause is told to read the mode again
    // before its frame is checked.
    pause->updateView();
    EXPECT_TRUE(hasFrame(pause->getControlModeButton()->getSprite(), "an_zt_zdsd.png"));
    EXPECT_TRUE(hasFrame(settings->getControlModeButton()->getSprite(), "an_zt_zdmz.png"));
    EXPECT_EQ(savedSettings(), "music 1\neffects 1\naim 1\n");
}

TEST_F(PauseAndSettings, TheMusicSwitchSilencesTheRunningTrackAtOnceAndBringsItBack)
{
    MusicHelper::shared()->playMusic("raw/background1.mp3", true);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    UIPause* pause = open<UIPause>();
    EXPECT_FALSE(pause->getMusicOffMark()->isVisible());
    tap(309, 201);  // music
    EXPECT_FALSE(MusicHelper::shared()->getm_bPlayMusic());
    // Silence is checked on the engine's volume and not only on the flag, since the track was
    // started before the switch was pressed.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(pause->getMusicOffMark()->isVisible());
    EXPECT_EQ(savedSettings(), "music 0\neffects 1\naim 0\n");
    frame(10);
    tap(309, 201);
    EXPECT_TRUE(MusicHelper::shared()->getm_bPlayMusic());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(pause->getMusicOffMark()->isVisible());

    frame(10);
    tap(405, 201);  // effects
    EXPECT_FALSE(MusicHelper::shared()->getm_bPlayEffect());
    EXPECT_TRUE(pause->getEffectsOffMark()->isVisible());
    // The second music tap has already been saved, so the file shows music 1 and only the effects
    // line differs from the defaults.
    EXPECT_EQ(savedSettings(), "music 1\neffects 0\naim 0\n");
}

TEST_F(PauseAndSettings, SavedSettingsComeBackOnTheNextStartAndADamagedFileGivesTheDefaults)
{
    struct Case { const char* file; bool music; bool effects; int aim; };
    // Lines are judged one by one. In the second case the effects line is absent and falls back to
    // on; in the third 7, -1 and 2 are refused and the unknown name is skipped. That case follows
    // one which left music off and aim at 1, so its result also proves that loading puts defaults
    // back instead of keeping the old state.
    const Case cases[] = {
        {"music 0\neffects 1\naim 1\n", false, true, 1},
        {"aim 1\nmusic 0", false, true, 1},                  // any order, no final newline
        {"music 7\neffects -1\naim 2\nvolume 1\n", true, true, 0},  // out of range, unknown
        {"\x01\x02garbage\xff\n", true, true, 0},
        {"", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadAndApply reads it.
        std::ofstream(saveDir_ + PlayerSettings::kFileName, std::ios::binary) << c.file;
        PlayerSettings::loadAndApply();
        EXPECT_EQ(MusicHelper::shared()->getm_bPlayMusic(), c.music);
        EXPECT_EQ(MusicHelper::shared()->getm_bPlayEffect(), c.effects);
        EXPECT_EQ(GameWorld::shared()->m_nControlMode, c.aim);
    }
    std::remove((saveDir_ + PlayerSettings::kFileName).c_str());
    // With the file gone, music is switched off first so that finding it on afterwards can only
    // come from the load.
    MusicHelper::shared()->setm_bPlayMusic(false);
    PlayerSettings::loadAndApply();
    EXPECT_TRUE(MusicHelper::shared()->getm_bPlayMusic());
}

TEST_F(PauseAndSettings, ContinueResumesTheWholeBattleAndClosesThePause)
{
    engine::Node* runner = engine::Node::create();
    stage_->addChild(runner);
    // A ten-second move cannot finish within the test, so whether x changes shows whether the
    // battle is running.
    runner->runAction(engine::MoveTo::create(10.0f, engine::Vec2(100, 0)));
    // Pausing comes before the dialog is added; done the other way round, the dialog would be
    // among the children being paused.
    Tools::pauseAllChildren(scene_);
    UIPause* pause = open<UIPause>();
    // Closing removes the dialog from its parent; this reference keeps it valid for the getParent
    // check.
    pause->retain();
    const float x = runner->getPositionX();
    frame(10);
    EXPECT_FLOAT_EQ(runner->getPositionX(), x);
    tap(597, 201);  // continue
    seconds(0.2f);
    EXPECT_EQ(pause->getParent(), nullptr);
    frame(10);
    EXPECT_GT(runner->getPositionX(), x);
    pause->release();
}

TEST_F(PauseAndSettings, LeaveAsksFirstAndNoResumesTheBattle)
{
    engine::Node* runner = engine::Node::create();
    stage_->addChild(runner);
    runner->runAction(engine::MoveTo::create(10.0f, engine::Vec2(100, 0)));
    Tools::pauseAllChildren(scene_);
    // The pause sits in a layer of its own, not directly in the scene, to show that the question
    // takes over the same parent and the same z-order, 100.
    engine::Layer* hud = engine::Layer::create();
    scene_->addChild(hud, 5);
    UIPause* pause = UIPause::create();
    pause->retain();
    hud->addChild(pause, 100);
    seconds(0.4f);
    tap(213, 201);  // leave
    seconds(0.4f);
    EXPECT_EQ(pause->getParent(), nullptr);
    GeneralDialog* question = nullptr;
    for (engine::Node* child : hud->getChildren())
        if (auto* dialog = dynamic_cast<GeneralDialog*>(child)) question = dialog;
    ASSERT_NE(question, nullptr);
    question->retain();
    EXPECT_EQ(question->getZOrder(), 100);
    const float x = runner->getPositionX();
    frame(10);
    // Leaving closes the pause but must not resume anything yet; that waits for the answer.
    EXPECT_FLOAT_EQ(runner->getPositionX(), x);  // still paused under the question
    tap(533, 158);  // no
    seconds(0.2f);
    EXPECT_EQ(question->getParent(), nullptr);
    frame(10);
    EXPECT_GT(runner->getPositionX(), x);
    question->release();
    pause->release();
}

TEST_F(PauseAndSettings, TheSettingsBackButtonClosesTheDialog)
{
    UISetDialog* settings = open<UISetDialog>();
    settings->retain();
    tap(580, 365.5f);
    seconds(0.2f);
    EXPECT_EQ(settings->getParent(), nullptr);
    settings->release();
}

} // namespace
