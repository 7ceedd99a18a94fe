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
#include "ExitCountingServices.h"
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

// Checks key bindings first as plain text, through parse(), format() and load(), and then in the
// running game. warningsWhile() swaps the log sink for the length of one call, so a test can count
// the complaints about bad lines. The MainMenuKeys tests run the game headless and send keys to
// HudControls from inside the frame callback, since the menu exists only while the game runs. They
// copy the counter of exit questions into local variables at chosen frames and check those after
// run() returns.
std::vector<std::string> warningsWhile(const std::function<void()>& work)
{
    std::vector<std::string> lines;
    engine::setLogToConsole(false);
    // The sink holds a reference to the local `lines`, so the previous sink has to be back in
    // place before this function returns.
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
    // The action name is matched whatever its case, and the spaces around names and the trailing
    // comment are dropped.
    EXPECT_EQ(keys.keysOf(KeyAction::Bomb), (std::vector<int>{SDLK_SPACE, SDLK_LSHIFT}));
    EXPECT_EQ(keys.keysOf(KeyAction::Down), (std::vector<int>{SDLK_s, SDLK_DOWN})) << "unnamed actions keep theirs";
    EXPECT_EQ(keys.keysOf(KeyAction::Reload), std::vector<int>{SDLK_r}) << "a bad line changes nothing";
    EXPECT_EQ(keys.keysOf(KeyAction::Help), (std::vector<int>{SDLK_h, SDLK_F1}));
    // An assertion rather than an expectation, because the loop below indexes the five entries of
    // expected[] by the number of warnings.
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
    // Closing the file flushes the line to disk, so the load() below can see it.
    std::fclose(file);
    EXPECT_EQ(KeyBindings::load(folder.path()).keysOf(KeyAction::FullScreen), std::vector<int>{SDLK_F12});
}

// The real game headless on fresh saves, with the platform's exit question counted and the
// desktop's keys ready; run() calls `onMenuFrame` on every frame the main menu is on show.
class MainMenuKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->setWritablePath(saves_.path());
        engine::AudioEngine::setOutput(engine::AudioOutput::Silent);
        // The installed services must be read before they are replaced. TearDown puts them back
        // while services_ still exists, so no pointer to this fixture's member stays installed.
        previous_ = PlatformServices::installed();
        PlatformServices::install(&services_);
    }
    void TearDown() override
    {
        PlatformServices::install(previous_);
        engine::setLogToConsole(true);
    }
    void run(int frames, const std::function<void(int frame, UIMainMenuLayer* menu)>& onMenuFrame)
    {
        engine::HeadlessOptions options;
        options.frames = frames;
        options.onFrame = [&](int frame) {
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            // Looks at the scene's direct children only. With no running scene the list is empty,
            // so the callback is skipped for that frame. The conditional yields a copy of the
            // list, which keeps the loop valid if a callback changes the scene.
            for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{})
                if (auto* menu = dynamic_cast<UIMainMenuLayer*>(child)) onMenuFrame(frame, menu);
        };
        engine::HeadlessPlatform(options).run(new AppDelegate());
    }

    testsupport::TempFolder saves_{"menu-keys"};
    testsupport::ExitCountingServices services_;
    PlatformServices* previous_ = nullptr;
    launcher::HudControls controls_;
};

TEST_F(MainMenuKeys, EscapeOnTheMainMenuAsksToLeaveButNotUnderADialog)
{
    // -1 is no possible count, so the checks fail if the menu was not on show at frame 20 or 25.
    int askedOnMenu = -1, askedUnderDialog = -1, askedForOtherKey = -1;
    run(40, [&](int frame, UIMainMenuLayer* menu) {
        // Q goes first to show that a key not bound to Back leaves the count at 0. Escape then
        // raises it to 1, and the dialog is added only after that, so this press still meets the
        // bare menu.
        if (frame == 20) {
            controls_.onKey(SDLK_q, true, false);
            askedForOtherKey = services_.exitAsked;
            controls_.onKey(SDLK_ESCAPE, true, false);
            askedOnMenu = services_.exitAsked;
            menu->addChild(UISetDialog::create(), 100);
        }
        // Five frames on, the dialog is up. The counter is never reset, so a press that does not
        // reach the menu leaves it at 1.
        if (frame == 25) {
            controls_.onKey(SDLK_ESCAPE, true, false);
            askedUnderDialog = services_.exitAsked;
        }
    });

    EXPECT_EQ(askedForOtherKey, 0);
    EXPECT_EQ(askedOnMenu, 1) << "Escape taps the menu's exit button, which asks the platform";
    EXPECT_EQ(askedUnderDialog, 1) << "with the settings dialog up, Escape does not reach the menu";
}

// Escape is the back key off the battle: it closes the dialog on top (here the settings);
// the key's auto-repeat while held goes no further, and a new press then asks to leave.
TEST_F(MainMenuKeys, EscapeClosesTheTopDialogAndItsRepeatGoesNoFurther)
{
    // Frames are counted from the menu's first appearance, so the script does not depend on how
    // long the game takes to reach it.
    int firstMenuFrame = -1;
    bool dialogClosed = false;
    int askedAfterRepeats = -1, askedAfterNewPress = -1;
    run(60, [&](int frame, UIMainMenuLayer* menu) {
        if (firstMenuFrame < 0) {
            firstMenuFrame = frame;
            menu->addChild(UISetDialog::create(), 100);
        }
        const int since = frame - firstMenuFrame;
        if (since == 5) controls_.onKey(SDLK_ESCAPE, true, false);
        // The third argument marks a repeat. Frames 6 to 29 send 24 of them, the last just before
        // the check at frame 29 below, so all the repeats are covered by it.
        if (since >= 6 && since < 30) controls_.onKey(SDLK_ESCAPE, true, true);  // held: the key repeats
        if (since == 29) {
            dialogClosed = true;
            // The dialog counts as closed unless one is still found among the menu's children,
            // which is where it was added.
            for (engine::Node* child : menu->getChildren())
                if (dynamic_cast<UISetDialog*>(child)) dialogClosed = false;
            askedAfterRepeats = services_.exitAsked;
            // Letting go ends the hold, so the press at frame 31 is a new one and may reach the
            // menu.
            controls_.onKey(SDLK_ESCAPE, false, false);
        }
        // The menu has to appear within roughly the first 28 of the 60 frames for this step to
        // run. If it comes later, askedAfterNewPress stays -1 and the test fails.
        if (since == 31) {
            controls_.onKey(SDLK_ESCAPE, true, false);
            askedAfterNewPress = services_.exitAsked;
        }
    });

    EXPECT_TRUE(dialogClosed) << "Escape does what the dialog's back button does";
    EXPECT_EQ(askedAfterRepeats, 0) << "the held key did not go on to the menu's exit";
    EXPECT_EQ(askedAfterNewPress, 1);
}

} // namespace
