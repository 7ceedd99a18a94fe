// The start-up screen's first frames, drawn off screen: the logo stands on a dark backdrop, so
// the way from launch to the dark main menu shows no white frames; the menu's street then
// shows the battle's hero and zombies of different kinds, moving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Scene.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSpriteNode.h"
#include "scene/MainMenuCrowd.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"

namespace {

// Runs the real application headless twice, gathers samples in the per-frame callback and judges
// them after the run has ended. The first test reads back the pixels of twelve frames and reduces
// each to a near-white share and a mean brightness. The second walks the running scene's node tree
// at two chosen frames and compares which animation frame each actor shows.
TEST(StartUpScreen, NoFrameBeforeTheMenuIsWhite)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    testsupport::useGameFilesAndFreshSaves("start-up");

    engine::HeadlessOptions options;
    options.frames = 12;  // the menu replaces the start-up screen at its fifth frame
    options.renderer = renderer.get();
    std::vector<double> whiteShare, meanLuma;
    options.onFrame = [&](int) {
        std::vector<uint8_t> pixels;
        int width = 0, height = 0;
        renderer->readFramePixels(pixels, width, height);
        long white = 0, luma = 0, count = 0;
        // Pixels are four bytes each and every third one is sampled, which is enough for a share
        // and an average. The i + 3 bound keeps a whole pixel in range.
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 3) {
            const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            if (r > 230 && g > 230 && b > 230) ++white;
            // The weights add up to 1000, so the result stays within 0 to 255: pure white gives
            // 255, pure red 76.
            luma += (r * 299 + g * 587 + b * 114) / 1000;
            ++count;
        }
        // A frame that yields no pixels is recorded as fully white, here and in the brightness
        // below, so a failed read fails the checks instead of passing them.
        whiteShare.push_back(count ? static_cast<double>(white) / count : 1.0);
        meanLuma.push_back(count ? static_cast<double>(luma) / count : 255.0);
    };
    engine::HeadlessPlatform(options).run(new AppDelegate());
    engine::setLogToConsole(true);

    ASSERT_EQ(whiteShare.size(), 12u);
    for (size_t frame = 0; frame < whiteShare.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_LT(whiteShare[frame], 0.02) << "near-white pixels";
        EXPECT_LT(meanLuma[frame], 90.0);
        EXPECT_GT(meanLuma[frame], 5.0) << "something is drawn: the logo, then the menu";
    }
}

// Walks the tree depth first, a parent before its children, so an unchanged tree gives the same
// order on each call. A null node is accepted because there may be no running scene.
template <typename T>
void collect(engine::Node* node, std::vector<T*>& out)
{
    if (!node) return;
    if (auto* found = dynamic_cast<T*>(node)) out.push_back(found);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

TEST(StartUpScreen, TheMenuStreetHasTheBattlesHeroAndZombiesOfDifferentKinds)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("menu-crowd");
    engine::HeadlessOptions options;
    options.frames = 40;
    int enemies = -1;
    std::vector<std::string> kinds;
    std::vector<MigFrame*> framesAt20, framesAt39;
    options.onFrame = [&](int frame) {
        if (frame != 20 && frame != 39) return;
        std::vector<MainMenuCrowd*> crowds;
        collect(engine::Director::getInstance()->getRunningScene(), crowds);
        // Leaving here keeps enemies at -1 and the lists empty, which the checks after the run
        // reject.
        if (crowds.size() != 1) return;
        std::vector<MigSpriteNode*> actors;
        collect(crowds[0], actors);
        for (MigSpriteNode* actor : actors) {
            (frame == 20 ? framesAt20 : framesAt39).push_back(actor->getCurrentFrame());
            if (frame == 20) kinds.push_back(actor->getXmlName());
        }
        enemies = crowds[0]->enemyCount();
    };
    engine::HeadlessPlatform(options).run(new AppDelegate());
    engine::setLogToConsole(true);

    EXPECT_EQ(enemies, 6) << "every enemy's animation and clip was found";
    ASSERT_EQ(kinds.size(), 8u) << "six enemies, the hero's body and his gun";
    std::vector<std::string> distinct = kinds;
    std::sort(distinct.begin(), distinct.end());
    // Duplicates are adjacent after the sort, so std::unique returns the end only when there were
    // none.
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "no two actors are the same kind";
    ASSERT_EQ(framesAt39.size(), framesAt20.size());
    int moved = 0;
    // Compares by position, which relies on both walks meeting the actors in the same order.
    for (size_t i = 0; i < framesAt20.size(); ++i) moved += framesAt20[i] != framesAt39[i];
    // Two of the eight may happen to show the same frame at both samples.
    EXPECT_GE(moved, 6) << "the actors play their clips";
}

} // namespace
