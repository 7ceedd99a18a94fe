/*
 * Supplies the battle's bullets from one shared pool, built on first use, by telling BasePool how
 * to make a bullet, when it is free and which index it has. A bullet's parent decides whether it
 * is free, so it must be detached before freeBullet and attached soon after getBullet.
 */
#include "extension/advance/BulletPool.h"

#include <new>

#include "engine/Log.h"
#include "sprite/Bullet.h"

namespace {
BulletPool* s_pool = nullptr;
}

BulletPool* BulletPool::shared()
{
    if (!s_pool) {
        s_pool = new (std::nothrow) BulletPool();
        if (s_pool) s_pool->init();
    }
    return s_pool;
}

bool BulletPool::exists() { return s_pool != nullptr; }

void BulletPool::purgeData()
{
    BulletPool* pool = s_pool;
    // Cleared before the release, so code run during the destruction sees no pool through
    // exists().
    s_pool = nullptr;
    engine::safeRelease(pool);
}

engine::Ref* BulletPool::createNewObject(int index) { return Bullet::createPooled(index); }

bool BulletPool::isObjectFree(engine::Ref* object) { return static_cast<Bullet*>(object)->getParent() == nullptr; }

int BulletPool::indexOfObject(engine::Ref* object) { return static_cast<Bullet*>(object)->getIndex(); }

Bullet* BulletPool::getBullet()
{
    Bullet* bullet = static_cast<Bullet*>(get());
    if (bullet && bullet->getParent()) engine::assertLog("error!");
    return bullet;
}

void BulletPool::freeBullet(Bullet* bullet)
{
    if (!bullet) {
        engine::assertLog("bullet is null!");
        return;
    }
    if (bullet->getParent()) engine::assertLog("bullet cannot have parent!");
    free(bullet);
}

void BulletPool::clear()
{
    // Detaching is enough to make these bullets free again; no index is pushed, and get() finds
    // them by its search.
    for (engine::Ref* object : *getArray()) {
        Bullet* bullet = static_cast<Bullet*>(object);
        bullet->destroy();
        if (bullet->getParent()) bullet->removeFromParentAndCleanup(true);
    }
}
