// EnemyHurtFSPool: the battle's pool of floating damage numbers (free = no parent).
#pragma once

#include "extension/advance/BasePool.h"

class EnemyHurtFS;

class EnemyHurtFSPool : public BasePool {
public:
    // Made and filled with 512 numbers on first use.
    static EnemyHurtFSPool* shared();
    static bool exists();
    static void purgeData();

    engine::Ref* createNewObject(int index) override;
    bool isObjectFree(engine::Ref* object) override;
    int indexOfObject(engine::Ref* object) override;

    // A free number ("error!" is logged for one that still has a parent).
    EnemyHurtFS* getEnemyHurtFS();
    // The caller detaches the number first.
    void freeEnemyHurtFS(EnemyHurtFS* number);
};
