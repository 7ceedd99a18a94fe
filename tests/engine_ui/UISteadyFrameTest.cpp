// Steady frames with a layout on screen allocate nothing: drawing, counters that set
// their text every frame, and taps on buttons.
#include "AllocationCounter.h"
#include "QuadCountingRenderer.h"
#include "UITestSupport.h"

#include "engine/LabelAtlas.h"
#include "engine/UIButton.h"
#include "engine/UILabelAtlas.h"
#include "engine/UILayer.h"

using namespace engine;
using uitest::UITest;

// Runs a real scene through the director with a counting renderer and compares the allocation
// count before and after 120 frames. Each frame changes two digit labels, and every tenth one also
// taps a button. Warm-up frames come first, because growing buffers to their working size does
// allocate.
TEST_F(UITest, SteadyFramesWithALayoutAllocateNothing)
{
    UILayer* layer = UILayer::createWithFile("UI/Sample/Sample.ExportJson");
    ASSERT_NE(layer, nullptr);
    scene_->addChild(layer);
    auto* coins = dynamic_cast<UILabelAtlas*>(layer->getWidgetByName("LabelAtlas_801"));
    auto* button = dynamic_cast<UIButton*>(layer->getWidgetByName("Button_deep"));
    ASSERT_TRUE(coins && button);
    button->setPressedActionEnabled(false);
    int taps = 0;
    button->addReleaseListener([&taps](UIWidget*) { ++taps; });
    LabelAtlas* counter = LabelAtlas::create("0000", "pic/digits.png", 4, 6, '0');
    ASSERT_NE(counter, nullptr);
    scene_->addChild(counter);

    testsupport::QuadCountingRenderer renderer;
    director()->setRenderer(&renderer);
    const char* const values[] = {"1234", "1235", "987", "1236"};
    auto oneFrame = [&](int i) {
        counter->setString(values[i % 4]);
        coins->setStringValue(values[(i + 1) % 4]);
        if (i % 10 == 0) tap(160, 90);
        frame();
    };
    for (int i = 0; i < 20; ++i) oneFrame(i);  // warm-up: buffers reach their sizes

    const uint64_t before = testsupport::allocationCount();
    for (int i = 0; i < 120; ++i) oneFrame(i);
    EXPECT_EQ(testsupport::allocationCount() - before, 0u);
    // The listener also hears the warm-up: frames 0 and 10 give 2 taps, and the 120 measured
    // frames give 12 more.
    EXPECT_EQ(taps, 14);
    EXPECT_GT(renderer.quads, 0);
    // The renderer is a local variable, so the director must let go of it before the test returns
    // and teardown runs.
    director()->setRenderer(nullptr);
}
