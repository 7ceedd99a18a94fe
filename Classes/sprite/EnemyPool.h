// EnemyPool: the reusable enemies of one class. An enemy is free exactly when it is not on
// the map (it has no parent); the pool holds a reference to each, so an enemy a bullet still
// remembers stays alive until the pool goes with its stage.
#pragma once

#include <vector>

#include "engine/Ref.h"

class Enemy;

class EnemyPool : public engine::Ref {
public:
    static EnemyPool* create();
    ~EnemyPool() override;

    void putAEnemy(Enemy* enemy);  // appends and retains
    // The last enemy of the list without a parent, or null.
    Enemy* getAEnemy() const;
    const std::vector<Enemy*>& getm_pEnemys() const { return m_pEnemys; }

private:
    std::vector<Enemy*> m_pEnemys;
};
