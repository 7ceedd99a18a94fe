// The enemies' hit-point bars drawn in one layer above the crowd: every bar in one run of
// its atlas after all the bodies, each at its own enemy's place (as when it was the enemy's
// child), front enemies' bars over those behind, and none for an enemy off the map or hidden.
#include <algorithm>
#include <vector>

#include "EnemyTestSupport.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace {

// Remembers the texture and the first corner of every quad drawn.
class QuadRecorder : public engine::Renderer {
public:
    struct Drawn {
        engine::Texture2D* texture;
        engine::Vec2 bottomLeft;
    };
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override { drawn.clear(); }
    void drawQuad(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad& quad) override
    {
        drawQuads(texture, blend, &quad, 1);
    }
    void drawQuads(engine::Texture2D* texture, const engine::BlendFunc&, const engine::Quad* quads, int count) override
    {
        for (int i = 0; i < count; ++i) drawn.push_back({texture, quads[i].bl.position});
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return 0; }
    bool saveFrameAsPng(const char*) override { return false; }

    std::vector<Drawn> drawn;
};

class EnemyBars : public enemytest::EnemyTest {
protected:
    void draw()
    {
        recorder_.beginFrame(engine::Color4B());
        scene_->visit(recorder_, engine::AffineTransform::identity());
    }
    // Indices of the quads drawn from the bars' atlas.
    std::vector<size_t> barQuads(engine::Texture2D* bars) const
    {
        std::vector<size_t> found;
        for (size_t i = 0; i < recorder_.drawn.size(); ++i)
            if (recorder_.drawn[i].texture == bars) found.push_back(i);
        return found;
    }
    // Where the enemy's green bar starts on screen when the enemy itself places it.
    static engine::Vec2 ownBarCorner(Enemy* e)
    {
        engine::Sprite* green = e->getm_pHP_green();
        const engine::Vec2 local = green->getPosition() - engine::Vec2(0, green->getContentSize().height * 0.5f);
        return e->nodeToWorldTransform().apply(local);
    }
    QuadRecorder recorder_;
};

TEST_F(EnemyBars, AllBarsComeInOneRunAfterTheBodiesEachAtItsEnemy)
{
    const std::vector<engine::Vec2> places = {{700, 300}, {900, 500}, {1100, 350}, {800, 420}};
    std::vector<Enemy*> crowd;
    for (const engine::Vec2& at : places) crowd.push_back(spawn("boy_1", at));
    frames(3);
    draw();

    engine::Texture2D* bars = crowd[0]->getm_pHP_green()->getTexture();
    const std::vector<size_t> found = barQuads(bars);
    ASSERT_EQ(found.size(), 2 * crowd.size());  // red and green of each
    EXPECT_EQ(found.back() - found.front() + 1, found.size()) << "bars interleaved with other drawing";
    EXPECT_EQ(found.back() + 1, recorder_.drawn.size()) << "bars are drawn above the crowd";

    for (Enemy* e : crowd) {
        const engine::Vec2 expected = ownBarCorner(e);
        const bool drawnThere = std::any_of(found.begin(), found.end(), [&](size_t i) {
            const engine::Vec2 p = recorder_.drawn[i].bottomLeft;
            return std::fabs(p.x - expected.x) < 0.01f && std::fabs(p.y - expected.y) < 0.01f;
        });
        EXPECT_TRUE(drawnThere) << "no bar at the enemy at " << e->getPositionX() << "," << e->getPositionY();
    }
}

TEST_F(EnemyBars, FollowTheEnemyAndShowOnlyWhileItStandsOnTheMapVisible)
{
    Enemy* walker = spawn("boy_1", {700, 300});
    Enemy* hidden = spawn("girl_1", {900, 300});
    Enemy* gone = spawn("chef_1", {1100, 300});
    frames(2);
    walker->setPosition(engine::Vec2(760, 340));
    hidden->setVisible(false);
    manager_->remvoeAEnemy(gone);
    draw();

    engine::Texture2D* bars = walker->getm_pHP_green()->getTexture();
    const std::vector<size_t> found = barQuads(bars);
    ASSERT_EQ(found.size(), 2u);
    const engine::Vec2 expected = ownBarCorner(walker);
    EXPECT_NEAR(recorder_.drawn[found[1]].bottomLeft.x, expected.x, 0.01f);
    EXPECT_NEAR(recorder_.drawn[found[1]].bottomLeft.y, expected.y, 0.01f);

    // Revived from its pool, the removed enemy's bars come back with it.
    Enemy* again = spawn("chef_1", {1000, 200});
    ASSERT_EQ(again, gone);
    frames(1);
    draw();
    EXPECT_EQ(barQuads(bars).size(), 4u);
}

TEST_F(EnemyBars, AFrontEnemysBarCoversTheBarsBehindIt)
{
    Enemy* behind = spawn("boy_1", {800, 500});  // higher on the map: farther back
    Enemy* front = spawn("boy_1", {810, 480});
    frames(2);
    behind->setPosition(engine::Vec2(800, 300));  // now in front; the manager re-sorts the map
    front->setPosition(engine::Vec2(810, 480));
    frames(1);
    draw();

    engine::Texture2D* bars = behind->getm_pHP_green()->getTexture();
    const std::vector<size_t> found = barQuads(bars);
    ASSERT_EQ(found.size(), 4u);
    // The last drawn bar (green, on top) is that of the enemy lowest on the map.
    const float lastBarX = recorder_.drawn[found.back()].bottomLeft.x;
    EXPECT_NEAR(lastBarX, ownBarCorner(behind).x, 0.01f);
}

} // namespace
