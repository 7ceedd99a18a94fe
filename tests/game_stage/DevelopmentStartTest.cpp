// The development start the launcher passes as its start argument: "level=BIG:SMALL" opens
// that level; anything else is a normal start, and text the game does not know is logged.
#include "DevelopmentStart.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DevelopmentStart, ReadsTheLevelOrFallsBackToANormalStart)
{
    const struct {
        const char* argument;
        int big, small;
        bool logged;
    } cases[] = {
        {"", 0, 0, false},
        {"level=2:5", 2, 5, false},
        {"level=12:30", 12, 30, false},  // the game checks the range when it starts the level
        {"level=0:1", 0, 0, true},
        {"level=1:-2", 0, 0, true},
        {"level=1:2x", 0, 0, true},
        {"level=1", 0, 0, true},
        {"levels=1:2", 0, 0, true},
        {"seed=4", 0, 0, true},
    };
    engine::setLogToConsole(false);
    for (const auto& c : cases) {
        engine::LogCapture log;
        const DevelopmentStart start = DevelopmentStart::parse(c.argument);
        EXPECT_EQ(start.bigLevel, c.big) << c.argument;
        EXPECT_EQ(start.smallLevel, c.small) << c.argument;
        EXPECT_EQ(start.asksForLevel(), c.big > 0) << c.argument;
        EXPECT_EQ(log.contains("unknown start argument"), c.logged) << c.argument;
    }
    engine::setLogToConsole(true);
}

} // namespace
