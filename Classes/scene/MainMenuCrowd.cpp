#include "scene/MainMenuCrowd.h"

#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSpriteNode.h"

namespace {

// Where each enemy stands (design points, feet), how large it is, which clip it plays and how
// fast: kinds, poses and steps differ, so the crowd reads as a crowd, not as copies.
struct Walker {
    const char* anim;
    const char* clip;
    float x, y, scale, frameTime;
};
constexpr Walker kWalkers[] = {
    {"zombie_max", "walk_down", 700, 146, 2.2f, 0.13f},
    {"girl", "walk_down", 596, 156, 1.7f, 0.12f},
    {"police", "walk_down", 772, 100, 2.1f, 0.1f},
    {"worker", "walk_up", 648, 106, 2.1f, 0.11f},
    {"zombie", "attack_down", 556, 98, 2.2f, 0.16f},
    {"dog", "walk_down", 492, 100, 1.8f, 0.08f},
};

constexpr float kHeroScale = 2.6f;

MigSpriteNode* actor(const char* anim, const char* clip, float frameTime)
{
    const std::string file = std::string(anim) + ".dat";
    const std::string atlas = std::string(anim) + ".plist";
    MigSpriteNode* node = MigSpriteNode::create(file.c_str(), atlas.c_str(), "anim/", true, clip, frameTime);
    if (node) node->runAnimation(clip, 0, false);
    return node;
}

} // namespace

bool MainMenuCrowd::init()
{
    if (!engine::Node::init()) return false;
    // Farther back (higher up the street) is drawn first.
    int depth = 0;
    for (const Walker& w : kWalkers) {
        MigSpriteNode* enemy = actor(w.anim, w.clip, w.frameTime);
        if (!enemy) continue;
        enemy->setPosition(engine::Vec2(w.x, w.y));
        enemy->setScale(w.scale);
        addChild(enemy, 1000 - static_cast<int>(w.y) + depth++);
        ++enemies_;
    }
    engine::Node* hero = engine::Node::create();
    hero->setPosition(engine::Vec2(150, 100));
    hero->setScale(kHeroScale);
    heroBody_ = actor("hero0", "stand_right", 0.1f);
    heroGun_ = actor("guns0", "jq_right", 0.1f);
    if (heroBody_) hero->addChild(heroBody_, 0);
    if (heroGun_) hero->addChild(heroGun_, 1);
    addChild(hero, 2000);
    scheduleUpdate();
    update(0);
    return true;
}

void MainMenuCrowd::update(float)
{
    if (!heroBody_ || !heroGun_) return;
    MigFrame* frame = heroBody_->getCurrentFrame();
    if (!frame) return;
    // The body's red box is the gun hand, as in the battle.
    const engine::Rect& hand = frame->getRectRed();
    heroGun_->setPosition(engine::Vec2(hand.origin.x, hand.origin.y + hand.size.height));
}
