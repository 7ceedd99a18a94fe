// For the tests of the achievement, sign-in and daily-task screens: the menu side of the game
// files on fresh saves, a day-moving clock, taps on a widget's place on screen, and the
// records read back from disk.
#pragma once

#include <string>

#include "../game_menus/MenuTestSupport.h"
#include "data/GameRecord.h"
#include "data/GameTask.h"
#include "engine/UIButton.h"
#include "engine/UIWidget.h"

namespace metatest {

class MetaScreenTest : public menutest::MenuScreenTest {
protected:
    void TearDown() override
    {
        GameTask::purgeShared();
        menutest::MenuScreenTest::TearDown();
    }
    static void moveClockDays(int days) { engine::Clock::advance(days * 86400.0); }
    // Taps the middle of a widget where it stands on screen now.
    static void tapWidget(const engine::UIWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const engine::Vec2 at = widget->getParent()->convertToWorldSpace(widget->getPosition());
        tap(at.x, at.y);
    }
    // Tests the button as the screens leave it: white and touchable, or grey and not.
    static bool isOpen(const engine::UIButton* button)
    {
        return button && button->isTouchEnabled() && button->getColor().r == 255;
    }
    static bool isGrey(const engine::UIButton* button)
    {
        return button && !button->isTouchEnabled() && button->getColor().r == 166;
    }
    // Forgets the progress in memory and reads it back from the save files.
    static void reloadRecords()
    {
        GameTask::purgeShared();
        testsupport::purgeGameSingletons();
        GameRecord::readRMS();
    }
};

} // namespace metatest
