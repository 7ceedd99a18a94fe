#include "sprite/EnemyPool.h"

#include "sprite/Enemy.h"

EnemyPool* EnemyPool::create()
{
    auto* pool = new EnemyPool();
    pool->autorelease();
    return pool;
}

EnemyPool::~EnemyPool()
{
    for (Enemy* enemy : m_pEnemys) enemy->release();
}

void EnemyPool::putAEnemy(Enemy* enemy)
{
    if (!enemy) return;
    enemy->retain();
    m_pEnemys.push_back(enemy);
}

Enemy* EnemyPool::getAEnemy() const
{
    for (auto it = m_pEnemys.rbegin(); it != m_pEnemys.rend(); ++it)
        if (!(*it)->getParent()) return *it;
    return nullptr;
}
