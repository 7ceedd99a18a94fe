#include "sprite/EnemyHurtFSPool.h"

#include <new>

#include "engine/Log.h"
#include "sprite/EnemyHurtFS.h"

namespace {
EnemyHurtFSPool* s_pool = nullptr;
}

EnemyHurtFSPool* EnemyHurtFSPool::shared()
{
    if (!s_pool) {
        s_pool = new (std::nothrow) EnemyHurtFSPool();
        if (s_pool) s_pool->init();
    }
    return s_pool;
}

bool EnemyHurtFSPool::exists() { return s_pool != nullptr; }

void EnemyHurtFSPool::purgeData()
{
    EnemyHurtFSPool* pool = s_pool;
    s_pool = nullptr;
    engine::safeRelease(pool);
}

engine::Ref* EnemyHurtFSPool::createNewObject(int index)
{
    EnemyHurtFS* number = EnemyHurtFS::create();
    if (!number) return nullptr;
    number->retain();  // this reference passes to the pool
    number->setIndex(index);
    return number;
}

bool EnemyHurtFSPool::isObjectFree(engine::Ref* object)
{
    return static_cast<EnemyHurtFS*>(object)->getParent() == nullptr;
}

int EnemyHurtFSPool::indexOfObject(engine::Ref* object) { return static_cast<EnemyHurtFS*>(object)->getIndex(); }

EnemyHurtFS* EnemyHurtFSPool::getEnemyHurtFS()
{
    EnemyHurtFS* number = static_cast<EnemyHurtFS*>(get());
    if (number && number->getParent()) engine::assertLog("error!");
    return number;
}

void EnemyHurtFSPool::freeEnemyHurtFS(EnemyHurtFS* number)
{
    if (!number) {
        engine::assertLog("fs is null!");
        return;
    }
    if (number->getParent()) engine::assertLog("fs cannot have parent!");
    free(number);
}
