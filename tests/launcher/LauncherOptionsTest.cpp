// The launcher's command line: every option, and bad values with a clear one-line error.
#include "launcher/Launcher.h"
#include "launcher/LauncherOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using launcher::LauncherOptions;
using launcher::ParseOutcome;

// Checks the launcher's argument parsing without opening a window. parse() turns a list of strings
// into the argc and argv form the parser takes, and the tests look at the outcome, the filled
// options and the error text. Accepted lines are checked field by field, while refused ones go
// through a table that pairs the arguments with the option the error must name. The last test
// calls launcherMain() itself to check the exit codes, and that neither a bad option nor --help
// gets as far as creating the application.
ParseOutcome parse(std::vector<std::string> args, LauncherOptions& options, std::string& error)
{
    args.insert(args.begin(), "ashgrove-siege");
    std::vector<const char*> argv;
    // The pointers are taken after the program name is inserted, because the insertion may move
    // the strings. They stay valid for the call since args lives until the function returns.
    for (const std::string& a : args) argv.push_back(a.c_str());
    return launcher::parseLauncherOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(LauncherOptions, DefaultsAreAnEightHundredByFourHundredEightyWindow)
{
    LauncherOptions options;
    std::string error;
    ASSERT_EQ(parse({}, options, error), ParseOutcome::Run);
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 480);
    EXPECT_FALSE(options.headless || options.fullscreen || options.mute || options.levelGiven || options.seedGiven ||
                 options.verbose);
    // -1 cannot be confused with a requested count, as --frames refuses 0.
    EXPECT_EQ(options.frames, -1);
    EXPECT_TRUE(options.saveDir.empty());
    EXPECT_TRUE(options.screenshots.empty());
}

TEST(LauncherOptions, EveryOptionIsRead)
{
    LauncherOptions o;
    std::string error;
    // The value after --seed starts with a dash and must still be read as a number, not as another
    // option. --screenshot may be given twice, and its entries keep their order.
    ASSERT_EQ(parse({"--size", "1280x768", "--fullscreen", "--mute", "--save-dir", "/tmp/saves", "--headless",
                     "--frames", "120", "--seed", "-42", "--touch-script", "taps.txt", "--screenshot",
                     "60:/tmp/a.png", "--screenshot", "120:b:c.png", "--level", "3:12", "--verbose", "--record",
                     "session.replay"},
                    o, error),
              ParseOutcome::Run)
        << error;
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 768);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.saveDir, "/tmp/saves");
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, -42);
    EXPECT_EQ(o.touchScript, "taps.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 60);
    EXPECT_EQ(o.screenshots[0].path, "/tmp/a.png");
    EXPECT_EQ(o.screenshots[1].frame, 120);
    EXPECT_EQ(o.screenshots[1].path, "b:c.png") << "only the first colon separates the frame";
    EXPECT_TRUE(o.levelGiven);
    EXPECT_EQ(o.bigLevel, 3);
    EXPECT_EQ(o.smallLevel, 12);
    EXPECT_EQ(o.recordFile, "session.replay");
    // --replay is absent from this command line because the parser refuses it beside --record,
    // --seed, --level or --touch-script.
    EXPECT_TRUE(o.replayFile.empty());
}

TEST(LauncherOptions, HelpWinsAndListsEveryOption)
{
    LauncherOptions options;
    std::string error;
    // The unknown --bogus after --help does not turn the outcome into an error.
    EXPECT_EQ(parse({"--mute", "--help", "--bogus"}, options, error), ParseOutcome::Help);
    const std::string usage = launcher::launcherUsage("ashgrove-siege");
    for (const char* name : {"--size", "--fullscreen", "--mute", "--save-dir", "--headless", "--frames", "--seed",
                             "--touch-script", "--screenshot", "--level", "--record", "--replay", "--verbose",
                             "--help"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}

TEST(LauncherOptions, BadValuesGiveOneLineNamingTheOption)
{
    // "0x480" means a width of 0 and a height of 480, not a hexadecimal number. 99999999999999
    // does not fit a 32-bit int and must be refused rather than wrapped. Where two options clash,
    // `named` is the one the message has to mention, whichever came first: --level is named
    // although it stands before --replay.
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--size", "800"}, "--size"},
        {{"--size", "800x"}, "--size"},
        {{"--size", "0x480"}, "--size"},
        {{"--size", "-800x480"}, "--size"},
        {{"--size", "800x480x2"}, "--size"},
        {{"--size", "wide x tall"}, "--size"},
        {{"--size"}, "--size"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12abc"}, "--frames"},
        {{"--frames", "99999999999999"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seed", "seven"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--screenshot", "60"}, "--screenshot"},
        {{"--screenshot", "60:"}, "--screenshot"},
        {{"--screenshot", "0:a.png"}, "--screenshot"},
        {{"--screenshot", "x:a.png"}, "--screenshot"},
        {{"--level", "1"}, "--level"},
        {{"--level", "1:0"}, "--level"},
        {{"--level", "a:b"}, "--level"},
        {{"--save-dir", ""}, "--save-dir"},
        {{"--touch-script"}, "--touch-script"},
        {{"--record", ""}, "--record"},
        {{"--replay"}, "--replay"},
        {{"--replay", "r.txt", "--record", "s.txt"}, "--record"},
        {{"--replay", "r.txt", "--seed", "3"}, "--seed"},
        {{"--level", "1:1", "--replay", "r.txt"}, "--level"},
        {{"--replay", "r.txt", "--touch-script", "t.txt"}, "--touch-script"},
        // A file reloaded in the middle of a session would part the replay from the game.
        {{"--watch", "--record", "s.txt"}, "--record"},
        {{"--replay", "r.txt", "--watch"}, "--replay"},
        {{"--window"}, "--window"},
        {{"headless"}, "headless"},
    };
    for (const auto& c : cases) {
        // Fresh options for each case, so nothing read from one command line can affect the next.
        LauncherOptions options;
        std::string error;
        EXPECT_EQ(parse(c.args, options, error), ParseOutcome::Error) << c.args[0];
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(LauncherOptions, TheProgramExitsTwoOnABadOptionAndZeroOnHelp)
{
    const char* bad[] = {"ashgrove-siege", "--frames", "none"};
    bool created = false;
    static bool* createdFlag = nullptr;
    // Set by assignment because a static's initializer runs only once, which would leave a stale
    // pointer if the test were repeated in the same process.
    createdFlag = &created;
    // The lambda captures nothing, so it can convert to a plain function pointer. It reaches the
    // local flag through the static pointer instead.
    auto factory = []() -> engine::Application* {
        *createdFlag = true;
        return nullptr;
    };
    // The counts 3 and 2 must match the array lengths. The cast removes const from string
    // literals, so launcherMain() must not write to its arguments.
    EXPECT_EQ(launcher::launcherMain(3, const_cast<char**>(bad), factory), 2);
    const char* help[] = {"ashgrove-siege", "--help"};
    // Capturing starts just before the help call and ends with GetCapturedStdout(), so the usage
    // text can be searched and stays out of the test's own output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(launcher::launcherMain(2, const_cast<char**>(help), factory), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--screenshot"), std::string::npos);
    EXPECT_FALSE(created) << "no application is made for --help or a bad option";
}

} // namespace
