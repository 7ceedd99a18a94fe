// EnemyKinds: the sixteen enemy classes: their animation files, frame time, scale, body
// radius, attack range and HP bar height, and the class a spawn name stands for.
#pragma once

enum EnemyClass {
    ENEMY_CLASS_CHEF = 0,
    ENEMY_CLASS_DAMA = 1,
    ENEMY_CLASS_BOY = 2,
    ENEMY_CLASS_GIRL = 3,
    ENEMY_CLASS_DOG = 4,
    ENEMY_CLASS_BOY_MAX = 5,
    ENEMY_CLASS_POLICE = 6,
    ENEMY_CLASS_POLICE_MAX = 7,
    ENEMY_CLASS_WORKER = 8,
    ENEMY_CLASS_ZOMBIE = 9,
    ENEMY_CLASS_ZOMBIE_MAX = 10,
    ENEMY_CLASS_WORKER_MAX = 11,
    ENEMY_CLASS_BOSS_GUARD = 12,
    ENEMY_CLASS_BOSS_TEACHER = 13,
    ENEMY_CLASS_SPIDER = 14,
    ENEMY_CLASS_BOSS_SPLITTER = 15,
};

constexpr int kEnemyClassCount = 16;

struct EnemyKind {
    const char* prefix;     // the class's name in spawn names and its animation files
    const char* animFile;   // under "anim/"
    const char* atlasFile;  // under "anim/"
    float frameTime;        // seconds per animation time unit
    float scale;
    float bodyRadius;       // against other enemies
    float attackRange;      // the hero closer than this is struck
    float hpBarHeight;      // above the feet
};

namespace EnemyKinds {

// The entry of a class 0..15; class 0 for anything else.
const EnemyKind& kind(int enemyClass);
bool isBoss(int enemyClass);  // 12, 13 and 15
// The class a spawn name names: the first class name found in it, tested so that a longer
// name wins over one it contains ("boy_max" before "boy", "police_max" before "police").
// -1 when the name names no class (a command, or nothing).
int classOfName(const char* name);
// The number after the first "_" of a name (0 when there is none).
int numberAfterFirstUnderscore(const char* name);

} // namespace EnemyKinds
