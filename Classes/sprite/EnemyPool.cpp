/*
 * Makes autoreleased enemy pools and counts the enemies one of them holds.
 */
#include "sprite/EnemyPool.h"

#include "engine/Array.h"

EnemyPool* EnemyPool::create()
{
    auto* pool = new EnemyPool();
    pool->autorelease();
    return pool;
}

int EnemyPool::size() const { return static_cast<int>(getArray()->count()); }
