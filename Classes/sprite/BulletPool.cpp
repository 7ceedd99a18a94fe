/*
 * Builds, lends, takes back and resets bullets on top of the generic NodePool.
 */
#include "sprite/BulletPool.h"

#include "sprite/Bullet.h"

BulletPool::BulletPool() : NodePool<Bullet>(&Bullet::createPooled, "bullet is null!", "bullet cannot have parent!") {}

Bullet* BulletPool::getBullet() { return take(); }

void BulletPool::freeBullet(Bullet* bullet) { give(bullet); }

void BulletPool::clear()
{
    for (engine::Ref* object : *getArray()) {
        // The cast relies on the pool's array holding nothing but bullets.
        Bullet* bullet = static_cast<Bullet*>(object);
        bullet->destroy();
        if (bullet->getParent()) bullet->removeFromParentAndCleanup(true);
    }
}
