// EnemyBarLayer: draws the hit-point bars of every enemy on the map in one layer above the
// crowd, so all bars share one run of their atlas instead of breaking the batch of bodies
// at every enemy. Each bar follows its enemy's transform every frame.
#pragma once

#include <vector>

#include "engine/Node.h"

class Enemy;

class EnemyBarLayer : public engine::Node {
public:
    ENGINE_CREATE_FUNC(EnemyBarLayer)

    ~EnemyBarLayer() override;

    // Takes the enemy's bars from under it into this layer (once; later calls change nothing).
    // The enemy is retained while the layer lives. The bars show only while the enemy is a
    // visible sibling of this layer, at the enemy's place and in the enemy's depth order.
    void follow(Enemy* enemy);
    void reserve(std::size_t enemies) { followers_.reserve(enemies); }

    // Draws the followed bars, front enemies' bars last (as when they were the enemies' own).
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

private:
    struct Follower {
        Enemy* enemy;          // retained
        engine::Node* holder;  // a child of this layer
    };
    void sortByEnemyDepth();

    std::vector<Follower> followers_;
};
