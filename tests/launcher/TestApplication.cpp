/*
 * Runs a scene with shapes at known places and notes what reaches it in a TestRecord. The
 * application passes that record by reference to the layer, which counts updates and logs touches
 * there, so the record must outlive both. The knobs are read during launch and must be set before
 * it.
 */
#include "TestApplication.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"

#include <cstdio>

namespace launchertest {
namespace {

class TestLayer : public engine::LayerColor {
public:
    TestLayer(TestRecord& record, int endAfter) : record_(record), endAfter_(endAfter) {}

    bool init() override
    {
        if (!initWithColor(engine::Color4B(0, 0, 255, 255))) return false;
        auto* box = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 200, 100);
        box->setPosition(100, 100);
        addChild(box);
        mover_ = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 20, 20);
        mover_->setPosition(0, 300);
        addChild(mover_);
        setTouchEnabled(true);
        scheduleUpdate();
        return true;
    }

    void update(float) override
    {
        ++record_.updates;
        // The place follows from the update count alone: after 3 updates x is 6, so a given frame
        // has a predictable picture.
        mover_->setPosition(record_.updates * 2.0f, 300);
        // The count is raised before this test, so starting from 0 it never equals the default of
        // -1.
        if (record_.updates == endAfter_) engine::Director::getInstance()->end();
    }

    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override
    {
        note("began", touch);
        return true;
    }
    void ccTouchMoved(engine::Touch* touch, engine::Event*) override { note("moved", touch); }
    void ccTouchEnded(engine::Touch* touch, engine::Event*) override { note("ended", touch); }
    void ccTouchCancelled(engine::Touch* touch, engine::Event*) override { note("cancelled", touch); }

private:
    void note(const char* phase, engine::Touch* touch)
    {
        // Coordinates are rounded to whole numbers, giving lines such as "began 1 400,240".
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", phase, touch->getID(), touch->getLocation().x,
                      touch->getLocation().y);
        record_.touches.push_back(line);
    }

    TestRecord& record_;
    int endAfter_;
    engine::LayerColor* mover_ = nullptr;
};

} // namespace

bool TestApplication::applicationDidFinishLaunching()
{
    // Refusing comes before the record is touched, so launched stays false.
    if (refuseLaunch) return false;
    record_.launched = true;
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480);
    auto* layer = new TestLayer(record_, endAfterUpdates);
    layer->init();
    layer->autorelease();
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

} // namespace launchertest
