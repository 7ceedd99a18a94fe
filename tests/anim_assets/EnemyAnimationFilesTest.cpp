// The enemies', bosses', spawn door's and turret's generated animation files, read and played
// through the game's own loader and player: every clip their behaviour plays, the default clip
// first, blows only on the strike frames and long enough to reach the hero within the kind's
// attack range on either side, a body box on every frame, every frame shown when played.
#include "../game_animation/AnimationTestSupport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "game/utils/Tools.h"

using namespace animtest;

namespace {

// Names are compared exactly with those in the files, so "diappear" has to keep this spelling
// here.
const std::vector<std::string> kOrdinaryClips = {"walk_up", "walk_down", "attack_up", "attack_down",
                                                 "hurt_up", "hurt_down", "die",       "diappear"};
const std::vector<std::string> kOrdinaryStrikes = {"attack_up", "attack_down"};

// What the tests expect of one actor. The base is both the stem of its file names and the key by
// which tests pick out a special case such as "lianye" or "boss2".
struct Kind {
    std::string base;
    float delay;        // the game's time per unit for the kind
    float scale;        // the game's scale of the body node
    int attackRange;    // points; 0 for structures that strike no blows
    std::string defaultClip;
    std::vector<std::string> clips;
    std::vector<std::string> strikes;  // clips whose key frame lands a blow
};

// Builds a new list on each call. The tests loop over it, so an actor added here is covered by the
// general checks at once.
std::vector<Kind> kinds()
{
    std::vector<Kind> out;
    const struct {
        const char* base;
        float delay, scale;
    } ordinary[] = {{"chef", 0.1f, 1},   {"dama", 0.1f, 1},      {"boy", 0.07f, 1},        {"girl", 0.07f, 1},
                    {"dog", 0.06f, 1},   {"boy_max", 0.1f, 1},   {"police", 0.1f, 1},      {"police_max", 0.1f, 1},
                    {"worker", 0.1f, 1}, {"zombie", 0.1f, 1},    {"zombie_max", 0.1f, 1},  {"worker_max", 0.1f, 1},
                    {"zhizhu", 0.1f, 0.7f}};
    // These kinds differ in name, delay and scale; they share the range of 45, the start clip and
    // both clip lists.
    for (const auto& o : ordinary) out.push_back({o.base, o.delay, o.scale, 45, "walk_up", kOrdinaryClips, kOrdinaryStrikes});
    // The strikes also name attack_up and attack_down, which the clip list leaves out. The files
    // must hold them all the same, because the reach test asserts that each strike clip exists.
    out.push_back({"boss01", 0.1f, 1.5f, 81, "walk_up",
                   {"walk_up", "walk_down", "attack_up_01", "attack_down_01", "attack_up_02", "attack_down_02", "max_up",
                    "max_down", "max_walk_up", "max_walk_down", "max_attack_up_01", "max_attack_down_01",
                    "max_attack_up_02", "max_attack_down_02", "maxback_up", "maxback_down", "die_up", "die_down",
                    "diappear"},
                   {"attack_up_01", "attack_down_01", "attack_up_02", "attack_down_02", "max_attack_up_01",
                    "max_attack_down_01", "max_attack_up_02", "max_attack_down_02", "attack_up", "attack_down"}});
    out.push_back({"boss2", 0.1f, 1.5f, 85, "walk_up",
                   {"walk_up", "walk_down", "attack_up", "attack_down", "bianshen_1", "men", "bianshen_2", "die_up",
                    "die_down", "diappear"},
                   {"attack_up", "attack_down"}});
    out.push_back({"boss03", 0.1f, 1.5f, 81, "walk_up",
                   {"walk_up", "walk_down", "attack_up", "attack_down", "paxia_up", "paxia_down", "baochi_up",
                    "baochi_down", "qilai_up", "qilai_down", "fenlie", "die_up", "die_down", "diappear"},
                   {"attack_up", "attack_down"}});
    // With no strikes, the door and the turret are left out of the reach and height tests, and a
    // flag on their frames fails the key frame test unless it is in the turret's attack clip.
    out.push_back({"mondoor", 0.1f, 1, 0, "walk_down", {"walk_down", "walk_up", "attack_down", "die"}, {}});
    out.push_back({"lianye", 0.1f, 1, 0, "init", {"init", "show", "stand", "attack", "hurt", "die", "diappear"}, {}});
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    for (const std::string& x : v)
        if (x == s) return true;
    return false;
}

class EnemyAnimationFiles : public AnimationTest {
protected:
    MigSpriteNode* load(const Kind& k)
    {
        // The capture has to exist before create() so that messages from loading are caught. Lines
        // from the loader or the cache fail the test, and other log lines are let through. The
        // node may still be null, which is why the tests assert on it.
        engine::LogCapture log;
        MigSpriteNode* n = MigSpriteNode::create((k.base + ".dat").c_str(), (k.base + ".plist").c_str(), "anim/", true,
                                                 k.defaultClip.c_str(), k.delay);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("MigAnimationLoader: "), std::string::npos) << line;
            EXPECT_EQ(line.find("MigAnimationCache: "), std::string::npos) << line;
        }
        return n;
    }
};

// The hero's body box as the game maps it, for a hero standing at `at`.
engine::Rect heroBodyAt(MigSpriteNode* hero, engine::Vec2 at)
{
    // The box is mapped relative to a node, so a bare node at the wanted place is enough. The box
    // is taken from the first frame of stand_down for each position, which means that clip must
    // exist and hold a frame.
    engine::Node* actor = engine::Node::create();
    actor->setPosition(at);
    MigFrame* frame = hero->getSpriteChildByName("stand_down")->getAllFrames()[0];
    return Tools::getRectFromMigAnim(frame->getRectGreen(), actor, 1, 1);
}

}  // namespace

TEST_F(EnemyAnimationFiles, EveryKindHoldsTheClipsItPlaysWithTheStartClipFirst)
{
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.base);
        MigSpriteNode* n = load(k);
        ASSERT_NE(n, nullptr);
        ASSERT_GT(n->getSpriteCount(), 0);
        EXPECT_EQ(n->getSpriteChildByIndex(0)->getName(), k.defaultClip);
        EXPECT_EQ(n->getDefaultSprite(), n->getSpriteChildByIndex(0));
        std::set<std::string> names;
        // insert().second is false for a name already in the set, so this also finds two clips
        // sharing a name.
        for (MigSprite* clip : n->getSprites()) EXPECT_TRUE(names.insert(clip->getName()).second) << clip->getName();
        // Works in one direction: a clip missing from the file fails, while extra clips in the
        // file are allowed.
        for (const std::string& name : k.clips) EXPECT_TRUE(names.count(name)) << "missing clip " << name;
        EXPECT_NE(dynamic_cast<engine::SpriteBatchNode*>(n->getDrawNode()), nullptr) << "texture of " << k.base;
    }
}

TEST_F(EnemyAnimationFiles, KeyFramesOnlyWhereABlowLandsOrATurretFires)
{
    for (const Kind& k : kinds()) {
        MigSpriteNode* n = load(k);
        ASSERT_NE(n, nullptr);
        for (MigSprite* clip : n->getSprites()) {
            SCOPED_TRACE(k.base + " " + clip->getName());
            const std::vector<MigFrame*>& frames = clip->getAllFrames();
            // Holds the indices of the flagged frames, so that their place in the clip can be
            // checked as well as their number.
            std::vector<size_t> keyed;
            for (size_t i = 0; i < frames.size(); ++i)
                if (frames[i]->getFlag() > 0) keyed.push_back(i);
            // Goes by name alone, so a strike name the file lacks is not noticed here but in the
            // reach test.
            bool strikes = contains(k.strikes, clip->getName());
            bool turretShot = k.base == "lianye" && clip->getName() == "attack";
            if (strikes) {
                // One blow, after the wind-up and before the end (the housewife dies at the end).
                ASSERT_EQ(keyed.size(), 1u);
                // In a clip of five frames the blow may sit at index 1, 2 or 3.
                EXPECT_GT(keyed[0], 0u);
                EXPECT_LT(keyed[0] + 1, frames.size());
            } else if (turretShot) {
                // Unlike a blow, a shot may come several times in one clip, and each shot frame
                // needs a red box for the muzzle.
                EXPECT_GE(keyed.size(), 1u);
                for (size_t i : keyed) EXPECT_GT(frames[i]->getRectRed().size.width, 0) << "muzzle box";
            } else {
                EXPECT_TRUE(keyed.empty()) << "a flag here would strike or fire unasked";
            }
        }
    }
}

TEST_F(EnemyAnimationFiles, EveryFrameHasABodyBoxAndEveryClipAnEnd)
{
    for (const Kind& k : kinds()) {
        MigSpriteNode* n = load(k);
        ASSERT_NE(n, nullptr);
        for (MigSprite* clip : n->getSprites()) {
            SCOPED_TRACE(k.base + " " + clip->getName());
            // A clip with no length in units would have no time to play.
            EXPECT_GT(clip->getTotalDelayUnits(), 0.0f);
            // No clip is exempt, so dying and vanishing frames need a body box and a picture as
            // well.
            for (MigFrame* f : clip->getAllFrames()) {
                EXPECT_GE(f->getDuration(), 1);
                EXPECT_GT(f->getRectGreen().size.width, 0);
                EXPECT_GT(f->getRectGreen().size.height, 0);
                EXPECT_FALSE(f->getModules().empty());
            }
        }
    }
}

// An enemy strikes when the hero is closer than its attack range and it faces the hero's
// quarter; its blow must then meet the hero's body, on the left (as drawn) and mirrored.
TEST_F(EnemyAnimationFiles, EveryBlowReachesTheHeroAnywhereWithinTheAttackRange)
{
    MigSpriteNode* hero = MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f);
    ASSERT_NE(hero, nullptr);
    engine::Node* enemy = engine::Node::create();
    // The place itself does not matter: the hero's positions below are offsets from it.
    enemy->setPosition(engine::Vec2(400, 300));
    for (const Kind& k : kinds()) {
        // Structures have no blow to measure.
        if (k.strikes.empty()) continue;
        MigSpriteNode* n = load(k);
        ASSERT_NE(n, nullptr);
        for (const std::string& name : k.strikes) {
            MigSprite* clip = n->getSpriteChildByName(name.c_str());
            ASSERT_NE(clip, nullptr) << k.base << " " << name;
            MigFrame* blow = nullptr;
            // Keeps the last flagged frame; the key frame test holds strike clips to exactly one.
            for (MigFrame* f : clip->getAllFrames())
                if (f->getFlag() > 0) blow = f;
            ASSERT_NE(blow, nullptr) << k.base << " " << name;
            // The direction can stand in the middle of a name, as in max_attack_up_01, so the
            // whole name is searched.
            bool up = name.find("_up") != std::string::npos;
            for (int mirrored = 0; mirrored <= 1; ++mirrored) {
                // A negative x scale mirrors the red box about the enemy, while the y scale stays
                // positive.
                float sx = mirrored ? -k.scale : k.scale;
                engine::Rect red = Tools::getRectFromMigAnim(blow->getRectRed(), enemy, sx, k.scale);
                // The quarter this facing serves: up-left 90..180 degrees, down-left 180..270.
                double from = up ? 90 : 180;
                // Sweeps the quarter in 13 directions, both ends included, since 90 / 7.5 = 12
                // steps. The step is exact in a double, so the last angle is not lost to rounding.
                for (double degrees = from; degrees <= from + 90; degrees += 7.5) {
                    // For a range of 45 the distances are 4, 10, 16, 22, 28, 34 and 40, so the
                    // limit itself is not tried.
                    for (double d = 4; d < k.attackRange; d += 6) {
                        double a = degrees * M_PI / 180.0;
                        // The cosine is negative or about zero in both quarters, which puts the
                        // hero on the left; mirroring flips x alone. At 180 degrees and distance
                        // 40 the offset is -40, or +40 when mirrored, with y at about 0.
                        double dx = d * std::cos(a) * (mirrored ? -1 : 1), dy = d * std::sin(a);
                        engine::Rect body = heroBodyAt(hero, enemy->getPosition() + engine::Vec2(dx, dy));
                        EXPECT_TRUE(red.intersectsRect(body))
                            << k.base << " " << name << (mirrored ? " mirrored" : "") << " misses the hero at "
                            << degrees << " degrees, " << d << " points";
                    }
                }
            }
        }
    }
}

TEST_F(EnemyAnimationFiles, TheSummonersCircleHasABoxOnEveryFrameAndNoBlows)
{
    // kinds() returns a temporary list, so the entry is copied out instead of being kept by
    // pointer.
    Kind boss2;
    for (const Kind& k : kinds())
        if (k.base == "boss2") boss2 = k;
    MigSpriteNode* n = load(boss2);
    ASSERT_NE(n, nullptr);
    MigSprite* men = n->getSpriteChildByName("men");
    ASSERT_NE(men, nullptr);
    for (MigFrame* f : men->getAllFrames()) {
        // The circle needs its red box as a place on the ground, but must not raise a key frame
        // while it is shown.
        EXPECT_EQ(f->getFlag(), 0);
        EXPECT_GT(f->getRectRed().size.width, 0);
        EXPECT_GT(f->getRectRed().size.height, 0);
        // Spiders climb out at the box's lower-left corner: ahead of the boss, on the ground.
        EXPECT_LT(f->getRectRed().origin.x, -10);
        // y points up here, so a negative origin puts the box's lower edge below the boss's own
        // origin.
        EXPECT_LT(f->getRectRed().origin.y, 0);
    }
}

// How tall a kind stands on screen while walking: the highest point of its pictures above
// the feet, times the node's scale.
float standingHeight(MigSpriteNode* n, float scale)
{
    // Half the picture's height is added because a module's position is its centre: a picture 60
    // tall at y 20 reaches 50, and a scale of 0.7 makes that 35. A kind without a walking picture
    // comes out as 0.
    float top = 0;
    for (MigSprite* clip : n->getSprites()) {
        // The name has to begin with "walk_", so boss01's max_walk_ clips do not count towards its
        // height.
        if (clip->getName().rfind("walk_", 0) != 0) continue;
        for (MigFrame* f : clip->getAllFrames())
            for (const MigModule& m : f->getModules())
                if (m.image) top = std::max(top, m.position.y + m.image->getOriginalSize().height / 2);
    }
    return top * scale;
}

// Sizes tell the kinds apart: people 48 to 64 points tall under their HP bar, bosses at least
// half as large again as a person (the summoner and the guard) and the spider the smallest.
TEST_F(EnemyAnimationFiles, KindsStandAtTheirSizeUnderTheirHitPointBar)
{
    // Lists each kind that strikes blows. A new one has to be added here too, or its height is not
    // compared with a bar.
    const struct {
        const char* base;
        float barHeight;
    } bars[] = {{"chef", 70},   {"dama", 70},       {"boy", 70},        {"girl", 70},   {"dog", 50},
                {"boy_max", 70}, {"police", 70},    {"police_max", 70}, {"worker", 70}, {"zombie", 70},
                {"zombie_max", 70}, {"worker_max", 70}, {"boss01", 105}, {"boss2", 122}, {"zhizhu", 50},
                {"boss03", 70}};
    std::map<std::string, float> height;
    for (const Kind& k : kinds()) {
        if (k.strikes.empty()) continue;
        MigSpriteNode* n = load(k);
        ASSERT_NE(n, nullptr);
        height[k.base] = standingHeight(n, k.scale);
    }
    float tallestPerson = 0;
    for (const auto& b : bars) {
        SCOPED_TRACE(b.base);
        ASSERT_TRUE(height.count(b.base));
        EXPECT_LT(height[b.base], b.barHeight) << "the figure reaches into its HP bar";
        std::string base = b.base;
        // The prefix test leaves out all three bosses; the dog and the spider are also free of the
        // limits for people.
        bool person = base != "dog" && base != "zhizhu" && base.compare(0, 4, "boss") != 0;
        if (person) {
            EXPECT_GE(height[base], 48.0f);
            EXPECT_LE(height[base], 64.0f);
            tallestPerson = std::max(tallestPerson, height[base]);
        }
    }
    // Needs the finished loop, because the tallest person is known only then. If that is 60
    // points, both bosses must reach 78.
    EXPECT_GE(height["boss01"], 1.3f * tallestPerson);
    EXPECT_GE(height["boss2"], 1.3f * tallestPerson);
    // The spider is in the map itself, so the comparison has to allow equality.
    for (const auto& h : height) EXPECT_LE(height["zhizhu"], h.second) << h.first;
}

TEST_F(EnemyAnimationFiles, EveryClipPlaysThroughAllItsFramesAndEndsOnce)
{
    for (const Kind& k : kinds()) {
        MigSpriteNode* n = load(k);
        ASSERT_NE(n, nullptr);
        for (MigSprite* clip : n->getSprites()) {
            SCOPED_TRACE(k.base + " " + clip->getName());
            // A new handler for each clip starts its counts from zero. It lives on the stack, so
            // it is detached from the node at the end of the round.
            RecordingHandler handler;
            n->setKeyFrameEventHandle(&handler);
            ASSERT_TRUE(n->runAnimation(clip->getName().c_str(), 1, false));
            std::set<MigFrame*> shown;
            // 600 steps of 1/60 second make ten seconds, a limit that turns a clip without an end
            // into a failure below and not a hang.
            for (int step = 0; step < 600 && !n->isAnimationDone(); ++step) {
                n->updateAnimation(1.0f / 60);
                // The shortest unit in the list is the dog's 0.06 seconds, more than three steps
                // long, so a frame of at least one unit is seen before the next replaces it.
                shown.insert(n->getCurrentFrame());
                EXPECT_GT(n->getDrawNode()->getChildrenCount(), 0);
            }
            EXPECT_TRUE(n->isAnimationDone());
            EXPECT_EQ(handler.done, 1);
            // The set holds pointers, so a frame seen in many steps counts once and a frame that
            // was skipped makes the number too small.
            EXPECT_EQ(static_cast<int>(shown.size()), clip->getFrameCount());
            size_t keyed = 0;
            // Counts the flagged frames, each of which must have reached the handler once during
            // the single run.
            for (MigFrame* frame : clip->getAllFrames()) keyed += frame->getFlag() > 0 ? 1 : 0;
            EXPECT_EQ(handler.keyFrames.size(), keyed);
            n->setKeyFrameEventHandle(nullptr);
        }
    }
}
