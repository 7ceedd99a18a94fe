// EnemyPool: the reusable enemies of one class. An enemy is free exactly when it is not on
// the map (it has no parent); the pool holds a reference to each, so an enemy a bullet still
// remembers stays alive until the pool goes with its stage.
#pragma once

#include "extension/advance/NodePool.h"
#include "sprite/Enemy.h"

class EnemyPool : public NodePool<Enemy> {
public:
    static EnemyPool* create();

    void putAEnemy(Enemy* enemy) { put(enemy); }    // appends and retains
    Enemy* getAEnemy() const { return lastFree(); }  // the last free one, or null
    int size() const;

private:
    EnemyPool() : NodePool<Enemy>(nullptr, "enemy is null!", "enemy is still on the map!") {}
};
