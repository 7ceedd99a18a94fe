// Modal dialogs own every touch while they are up: a tap on a dialog's panel never reaches
// the screen beneath, and the dialog's own buttons still work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/UIButton.h"
#include "scene/UIAbout.h"
#include "scene/UIMainMenuLayer.h"

namespace {

class MenuDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        char pattern[] = "/tmp/ashgrove-dialogs-XXXXXX";
        saveDir_ = std::string(mkdtemp(pattern)) + "/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->setWritablePath(saveDir_);
        for (const std::string& atlas : GameWorld::uiAtlasSet())
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
        testsupport::purgeGameSingletons();
        engine::Director::purge();
        scene_ = engine::Scene::create();
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        menu_ = UIMainMenuLayer::create();
        scene_->addChild(menu_);
        frame();
    }
    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        testsupport::purgeGameSingletons();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }
    static void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60.0f); }
    static void tap(int id, const engine::Vec2& at)
    {
        engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
        touches->dispatchTouch(id, engine::TouchPhase::Began, at);
        touches->dispatchTouch(id, engine::TouchPhase::Ended, at);
        frame();
    }
    static engine::Vec2 centreOf(engine::UIWidget* widget)
    {
        return widget->getParent()->convertToWorldSpace(widget->getPosition());
    }

    std::string saveDir_;
    engine::Scene* scene_ = nullptr;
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
    for (int i = 0; i < 20; ++i) frame();  // the pop-in is over
    tap(1, centreOf(start));               // on the panel, over the start button
    tap(2, engine::Vec2(30, 30));          // on the dimmed screen around it
    EXPECT_EQ(world->m_nGamingMode, 1) << "the start button under the dialog was pressed";
    EXPECT_EQ(world->m_bFirstEnterGame, firstStart);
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
