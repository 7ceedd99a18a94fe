// EnemyHurtFSPool: the battle's pool of floating damage numbers, 512 made up front
// (free = no parent).
#pragma once

#include "extension/advance/NodePool.h"

class EnemyHurtFS;

class EnemyHurtFSPool : public NodePool<EnemyHurtFS>, public SharedPool<EnemyHurtFSPool> {
public:
    EnemyHurtFSPool();

    // A free number ("error!" is logged for one that still has a parent).
    EnemyHurtFS* getEnemyHurtFS();
    // The caller detaches the number first.
    void freeEnemyHurtFS(EnemyHurtFS* number);
};
