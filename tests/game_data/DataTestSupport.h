// Shared set-up of the data tests: a private save folder, the committed tables, a fixed
// clock, and fresh singletons for every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/HeroData.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/utils/XTools.h"

// 2026-03-10 12:00:00 local time is used by every test unless it moves the clock.
inline int64_t localMicros(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    std::tm t{};
    // `std::tm` counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value leaves it to `mktime` to work out whether summer time applies on that date.
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t)) * 1000000;
}

class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::makeTempFolder("data");
        auto* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        // Saves go to this test's own folder, while the tables are read through the search path
        // above.
        files->setWritablePath(saveDir_);
        engine::Clock::useManualTime(localMicros(2026, 3, 10));
        engine::srand48(7);
        // Comes last, so singletons created by the test body start with the paths, the clock and
        // the random seed already set.
        resetSingletons();
    }

    void TearDown() override
    {
        // Done while the folder and the manual clock are still in place, before either is taken
        // away.
        resetSingletons();
        engine::Clock::useSystemTime();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }

    static void resetSingletons() { testsupport::purgeGameSingletons(); }

    std::string recordPath(const char* name) const { return saveDir_ + name + "_db"; }

    std::vector<unsigned char> readFile(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty vector, the same as an empty file.
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) const
    {
        // Truncating drops the old content, so a shorter record leaves no old bytes at the end.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::string saveDir_;
};
