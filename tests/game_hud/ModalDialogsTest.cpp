// Modal dialogs own every touch while they are up: a tap on a dialog's panel never reaches
// the screen beneath, and the dialog's own buttons still work.
#include "HudTestSupport.h"

#include "engine/UIButton.h"
#include "scene/UIAbout.h"
#include "scene/UIMainMenuLayer.h"

namespace {

class MenuDialogs : public hudtest::HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        for (const std::string& atlas : GameWorld::uiAtlasSet())
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
        menu_ = UIMainMenuLayer::create();
        scene_->addChild(menu_);
        frame();
    }
    static void tap(int id, const engine::Vec2& at)
    {
        down(id, at.x, at.y);
        up(id, at.x, at.y);
        frame();
    }
    static engine::Vec2 centreOf(engine::UIWidget* widget)
    {
        return widget->getParent()->convertToWorldSpace(widget->getPosition());
    }

    UIMainMenuLayer* menu_ = nullptr;
};

TEST_F(MenuDialogs, AboutDialogSwallowsTapsOnItsPanelAndClosesByItsButton)
{
    engine::UIButton* start = menu_->getButton("btn_start");
    ASSERT_NE(start, nullptr);
    GameWorld* world = GameWorld::shared();
    world->m_nGamingMode = 1;
    const bool firstStart = world->m_bFirstEnterGame;

    UIAbout* about = UIAbout::create();
    menu_->addChild(about, 100);
    frame(20);                     // the pop-in is over
    tap(1, centreOf(start));       // on the panel, over the start button
    tap(2, engine::Vec2(30, 30));  // on the dimmed screen around it
    EXPECT_EQ(world->m_nGamingMode, 1) << "the start button under the dialog was pressed";
    EXPECT_EQ(world->m_bFirstEnterGame, firstStart);
    EXPECT_EQ(floor_->began, 0) << "nothing beneath the dialog sees a touch";
    EXPECT_EQ(about->getParent(), menu_);

    engine::UIButton* exit = about->getButton("Button_Exit");
    ASSERT_NE(exit, nullptr);
    about->retain();
    tap(3, centreOf(exit));
    EXPECT_EQ(about->getParent(), nullptr) << "its own button closes it";
    about->release();
    EXPECT_EQ(world->m_nGamingMode, 1);
}

} // namespace
