/*
 * Ties the general node pool to the damage numbers, giving it their factory function and two
 * messages.
 */
#include "sprite/EnemyHurtFSPool.h"

#include "sprite/EnemyHurtFS.h"

EnemyHurtFSPool::EnemyHurtFSPool()
    : NodePool<EnemyHurtFS>(&EnemyHurtFS::createPooled, "fs is null!", "fs cannot have parent!")
{
}

EnemyHurtFS* EnemyHurtFSPool::getEnemyHurtFS() { return take(); }

void EnemyHurtFSPool::freeEnemyHurtFS(EnemyHurtFS* number) { give(number); }
