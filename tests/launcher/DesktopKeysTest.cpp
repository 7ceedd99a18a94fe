// Key bindings: the defaults, a keys.txt that moves some of them (bad lines logged and
// ignored), and Escape on the main menu asking through the game's exit confirmation.
#include "launcher/HudControls.h"
#include "launcher/KeyBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "TempFolder.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/PlatformServices.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/UISetDialog.h"

namespace {

using launcher::KeyAction;
using launcher::KeyBindings;

std::vector<std::string> warningsWhile(const std::function<void()>& work)
{
    std::vector<std::string> lines;
    engine::setLogToConsole(false);
    engine::LogSink previous = engine::setLogSink([&lines](engine::LogLevel level, const char* line) {
        if (level >= engine::LogLevel::Warning) lines.push_back(line);
    });
    work();
    engine::setLogSink(previous);
    engine::setLogToConsole(true);
    return lines;
}

TEST(KeyBindings, TheDefaultsAreTheKeysTheReadmeLists)
{
    const KeyBindings keys = KeyBindings::defaults();
    EXPECT_EQ(keys.format(),
              "up = W, Up\ndown = S, Down\nleft = A, Left\nright = D, Right\ngun1 = 1\ngun2 = 2\ngun3 = 3\ngun4 = 4\n"
              "reload = R\nbomb = Q\nfreeze = E\nanger = F\npause = P, Escape\nhelp = H, F1\nback = Escape\n"
              "fullscreen = F11\n");
    EXPECT_TRUE(keys.isBound(SDLK_ESCAPE, KeyAction::Pause) && keys.isBound(SDLK_ESCAPE, KeyAction::Back))
        << "Escape pauses a battle and leaves the main menu";
    // The file form reads back to the same set.
    EXPECT_EQ(KeyBindings::parse(keys.format(), "keys.txt").format(), keys.format());
}

TEST(KeyBindings, AKeysFileMovesTheActionsItNamesAndSkipsBadLines)
{
    const std::string text =
        "# numeric keypad to walk\n"
        "up = Keypad 8\n"
        "  BOMB=space , Left Shift   # trailing comment\n"
        "jump = J\n"
        "reload = Hyper Key\n"
        "freeze\n"
        "anger = \n"
        "help = H,,F1\n";
    KeyBindings keys;
    const std::vector<std::string> warnings = warningsWhile([&] { keys = KeyBindings::parse(text, "keys.txt"); });
    EXPECT_EQ(keys.keysOf(KeyAction::Up), std::vector<int>{SDLK_KP_8}) << "only the keys given";
    EXPECT_EQ(keys.keysOf(KeyAction::Bomb), (std::vector<int>{SDLK_SPACE, SDLK_LSHIFT}));
    EXPECT_EQ(keys.keysOf(KeyAction::Down), (std::vector<int>{SDLK_s, SDLK_DOWN})) << "unnamed actions keep theirs";
    EXPECT_EQ(keys.keysOf(KeyAction::Reload), std::vector<int>{SDLK_r}) << "a bad line changes nothing";
    EXPECT_EQ(keys.keysOf(KeyAction::Help), (std::vector<int>{SDLK_h, SDLK_F1}));
    ASSERT_EQ(warnings.size(), 5u);
    const char* expected[] = {"keys.txt:4: unknown action \"jump\"", "keys.txt:5: unknown key \"Hyper Key\"",
                              "keys.txt:6: want", "keys.txt:7: no key given", "keys.txt:8: unknown key \"\""};
    for (size_t i = 0; i < warnings.size(); ++i) EXPECT_NE(warnings[i].find(expected[i]), std::string::npos) << warnings[i];
}

TEST(KeyBindings, TheFileIsReadFromTheSaveFolder)
{
    testsupport::TempFolder folder("keys");
    EXPECT_EQ(KeyBindings::load(folder.path()).format(), KeyBindings::defaults().format()) << "no file: the defaults";
    FILE* file = std::fopen((folder.path() + "keys.txt").c_str(), "w");
    ASSERT_TRUE(file);
    std::fputs("fullscreen = F12\n", file);
    std::fclose(file);
    EXPECT_EQ(KeyBindings::load(folder.path()).keysOf(KeyAction::FullScreen), std::vector<int>{SDLK_F12});
}

class CountingServices : public PlatformServices {
public:
    int exitAsked = 0;
    void toast(const std::string&, int) override {}
    void confirmExit() override { ++exitAsked; }
    void showMoreGames() override {}
    void requestMusic() override {}
    void vibrate(int) override {}
};

TEST(MainMenuKeys, EscapeOnTheMainMenuAsksToLeaveButNotUnderADialog)
{
    engine::setLogToConsole(false);
    testsupport::TempFolder saves("menu-keys");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    files->setWritablePath(saves.path());
    engine::AudioEngine::setOutput(engine::AudioOutput::Silent);
    CountingServices services;
    PlatformServices* previous = PlatformServices::installed();
    PlatformServices::install(&services);
    launcher::HudControls controls;
    int askedOnMenu = -1, askedUnderDialog = -1, askedForOtherKey = -1;

    engine::HeadlessOptions options;
    options.frames = 40;
    options.onFrame = [&](int frame) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        UIMainMenuLayer* menu = nullptr;
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{})
            if (auto* found = dynamic_cast<UIMainMenuLayer*>(child)) menu = found;
        if (!menu) return;
        if (frame == 20) {
            controls.onKey(SDLK_q, true, false);
            askedForOtherKey = services.exitAsked;
            controls.onKey(SDLK_ESCAPE, true, false);
            askedOnMenu = services.exitAsked;
            menu->addChild(UISetDialog::create(), 100);
        }
        if (frame == 25) {
            controls.onKey(SDLK_ESCAPE, true, false);
            askedUnderDialog = services.exitAsked;
        }
    };
    engine::HeadlessPlatform(options).run(new AppDelegate());
    PlatformServices::install(previous);
    engine::setLogToConsole(true);

    EXPECT_EQ(askedForOtherKey, 0);
    EXPECT_EQ(askedOnMenu, 1) << "Escape taps the menu's exit button, which asks the platform";
    EXPECT_EQ(askedUnderDialog, 1) << "with the settings dialog up, Escape does not reach the menu";
}

} // namespace

namespace {

// Escape is the back key off the battle: it closes the dialog on top (here the settings);
// the key's auto-repeat while held goes no further, and a new press then asks to leave.
TEST(MainMenuKeys, EscapeClosesTheTopDialogAndItsRepeatGoesNoFurther)
{
    engine::setLogToConsole(false);
    testsupport::TempFolder saves("menu-back-key");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    files->setWritablePath(saves.path());
    engine::AudioEngine::setOutput(engine::AudioOutput::Silent);
    CountingServices services;
    PlatformServices* previous = PlatformServices::installed();
    PlatformServices::install(&services);
    launcher::HudControls controls;
    int firstMenuFrame = -1;
    bool dialogClosed = false;
    int askedAfterRepeats = -1, askedAfterNewPress = -1;

    engine::HeadlessOptions options;
    options.frames = 60;
    options.onFrame = [&](int frame) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        UIMainMenuLayer* menu = nullptr;
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{})
            if (auto* found = dynamic_cast<UIMainMenuLayer*>(child)) menu = found;
        if (!menu) return;
        if (firstMenuFrame < 0) {
            firstMenuFrame = frame;
            menu->addChild(UISetDialog::create(), 100);
        }
        const int since = frame - firstMenuFrame;
        if (since == 5) controls.onKey(SDLK_ESCAPE, true, false);
        if (since >= 6 && since < 30) controls.onKey(SDLK_ESCAPE, true, true);  // held: the key repeats
        if (since == 29) {
            dialogClosed = true;
            for (engine::Node* child : menu->getChildren())
                if (dynamic_cast<UISetDialog*>(child)) dialogClosed = false;
            askedAfterRepeats = services.exitAsked;
            controls.onKey(SDLK_ESCAPE, false, false);
        }
        if (since == 31) {
            controls.onKey(SDLK_ESCAPE, true, false);
            askedAfterNewPress = services.exitAsked;
        }
    };
    engine::HeadlessPlatform(options).run(new AppDelegate());
    PlatformServices::install(previous);
    engine::setLogToConsole(true);

    EXPECT_TRUE(dialogClosed) << "Escape does what the dialog's back button does";
    EXPECT_EQ(askedAfterRepeats, 0) << "the held key did not go on to the menu's exit";
    EXPECT_EQ(askedAfterNewPress, 1);
}

} // namespace
