// EnemyBarLayer: hit-point bars of the map's enemies drawn together above the crowd.
#include "sprite/EnemyBarLayer.h"

#include "engine/Renderer.h"
#include "sprite/Enemy.h"

EnemyBarLayer::~EnemyBarLayer()
{
    for (Follower& follower : followers_) follower.enemy->release();
}

void EnemyBarLayer::follow(Enemy* enemy)
{
    engine::Node* holder = enemy ? enemy->hpBarHolder() : nullptr;
    if (!holder || holder->getParent() == this) return;
    enemy->retain();
    holder->retain();
    holder->removeFromParentAndCleanup(false);
    addChild(holder);
    holder->release();
    followers_.push_back(Follower{enemy, holder});
}

void EnemyBarLayer::sortByEnemyDepth()
{
    // Insertion sort: the order changes little between frames, and it allocates nothing.
    for (std::size_t i = 1; i < followers_.size(); ++i) {
        const Follower moving = followers_[i];
        const int z = moving.enemy->getZOrder();
        std::size_t j = i;
        for (; j > 0 && followers_[j - 1].enemy->getZOrder() > z; --j) followers_[j] = followers_[j - 1];
        followers_[j] = moving;
    }
}

void EnemyBarLayer::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld)
{
    if (!isVisible()) return;
    sortByEnemyDepth();
    // The layer stands untransformed beside the enemies, so their parent's space is ours.
    const engine::AffineTransform layerToWorld = parentToWorld.after(nodeToParentTransform());
    engine::Node* parent = getParent();
    for (const Follower& follower : followers_) {
        const Enemy* enemy = follower.enemy;
        if (enemy->getParent() != parent || !enemy->isVisible()) continue;
        follower.holder->visit(renderer, layerToWorld.after(enemy->nodeToParentTransform()));
    }
}
