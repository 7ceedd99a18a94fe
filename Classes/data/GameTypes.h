// The game-wide enumerations: guns, facings, actor states, game states, scenes and drops.
#pragma once

// Fixes the numbers that the game data, its lookup tables and the save record share. Gun numbers
// index the key, icon and grade arrays, attribute numbers pick table entries and slot columns, and
// equipped guns and task states are saved as plain integers. Renumbering a value therefore shifts
// table lookups or changes the meaning of existing saves.
enum GunType {
    GUN_SHOUQIANG_1 = 0,
    GUN_JIQIANG_1 = 1,
    GUN_SANDAN_1 = 2,
    GUN_JUJI_1 = 3,
    GUN_SHOUQIANG_2 = 4,
    GUN_JIQIANG_2 = 5,
    GUN_SANDAN_2 = 6,
    GUN_JUJI_2 = 7,
    GUN_SHOUQIANG_3 = 8,
    GUN_JIQIANG_3 = 9,
    GUN_SANDAN_3 = 10,
    GUN_JUJI_3 = 11,
    GUN_SHOUQIANG_4 = 12,
    GUN_JIQIANG_4 = 13,
    GUN_SANDAN_4 = 14,
    GUN_JUJI_4 = 15,
    GUN_JIATELING = 16,
    GUN_HUOJIANTONG = 17,
    // Marks an empty slot. It lies outside 0..17, so the range checks on guns turn it away.
    GUN_NONE = 22,
};

constexpr int kGunCount = 18;       // guns 0..17
constexpr int kEquipSlotCount = 6;  // 0..3 carried, 4 gatling, 5 rocket launcher
// Columns 0..6 come from the weapon table, 7 starts as a copy of the capacity and 8 is the reload
// target.
constexpr int kSlotAttributeCount = 9;
constexpr int kGunGradeAttributeCount = 8;
constexpr int kSkillCount = 9;

// Attribute indexes of the weapon table lookups.
enum GunAttribute {
    // The values 0..6 are also the column numbers that GameWorld::paddingGunAttribute() fills.
    GUN_ATTR_HURT = 0,
    GUN_ATTR_CAPACITY = 1,
    GUN_ATTR_LOAD_SPEED = 2,
    GUN_ATTR_SHOOT_SPEED = 3,
    GUN_ATTR_SHOOT_NUM = 4,
    GUN_ATTR_BULLET_INTERVAL = 5,
    GUN_ATTR_SHUTTLE_INTERVAL = 6,
    // From here on the values belong to the gun as a whole; the lookups ignore the mode for them.
    GUN_ATTR_MONEY = 9,
    GUN_ATTR_DIAMONDS = 10,
    GUN_ATTR_BULLET_MONEY = 11,
};

// Modes of the weapon table lookups.
enum GunAttributeMode {
    GUN_MODE_GRADE_NUM = 0,
    GUN_MODE_STARS = 1,
    GUN_MODE_VALUE = 2,
    // Calculated from capacity and reload time instead of being read, and only meaningful with
    // GUN_ATTR_LOAD_SPEED.
    GUN_MODE_RELOAD_STEP = 3,
};

// Column 8 of a slot's battle attributes: the bullet count a running reload fills up to.
constexpr int SLOT_ATTR_RELOAD_TARGET = 8;

// The first three pick an entry from a list by grade, counted from 1; the last is one number for
// the whole skill.
enum SkillUpdateKind {
    SKILL_KIND_COINS = 0,
    SKILL_KIND_DIAMONDS = 1,
    SKILL_KIND_CURVALUE = 2,
    SKILL_KIND_GRADE_NUM = 3,
};

enum EightDirection {
    DIR_UP = 0,
    DIR_DOWN = 1,
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
    DIR_ZSHANG = 4,
    DIR_ZXIA = 5,
    DIR_YSHANG = 6,
    DIR_YXIA = 7,
    DIR_ZSHANG1 = 8,
    DIR_ZSHANG2 = 9,
    DIR_ZSHANG3 = 10,
    DIR_ZXIA3 = 11,
    DIR_ZXIA2 = 12,
    DIR_ZXIA1 = 13,
    DIR_YSHANG3 = 14,
    DIR_YSHANG2 = 15,
    DIR_YSHANG1 = 16,
    DIR_YXIA1 = 17,
    DIR_YXIA2 = 18,
    DIR_YXIA3 = 19,
};

enum ActionState_Hero {
    HERO_STAND = 0,
    HERO_WALK = 1,
    HERO_STAND_FIRE = 2,
    HERO_WALK_FIRE = 3,
    HERO_HURT = 4,
    HERO_DIE = 5,
};

enum ActionState_Bullet {
    BULLET_FLYING = 0,
    BULLET_HIT_WALL = 2,
    BULLET_HIT_BODY = 3,
    BULLET_EXPLODING = 4,
};

enum ActionState_Prop {
    PROP_APPEARING = 0,
    PROP_ON_GROUND = 1,
    PROP_PICKED = 2,
    PROP_FADING = 3,
    PROP_FALLING = 4,
    PROP_EXPLODING = 5,
};

enum DropGoodsType {
    DROP_ADD_HURT = 0,
    DROP_ADD_FANGYU = 1,
    DROP_ADD_MOVESPEED = 2,
    DROP_ADD_HP = 3,
    DROP_HUOJIANTONG = 4,
    DROP_JIATELIN = 5,
    DROP_COINS = 6,
    DROP_ADD_CRIT = 7,
    DROP_NONE = 8,
};

enum GameState {
    GAME_STATE_NONE = 0,
    GAME_STATE_RUNNING = 1,
    GAME_STATE_WIN = 2,
    GAME_STATE_FAILED = 3,
    GAME_STATE_TEACHING = 4,
    GAME_STATE_TEACHING_MOVE = 5,
    GAME_STATE_TEACHING_KILL_ENEMY = 6,
    GAME_STATE_TEACHING_FILL_DANJIA = 7,
    GAME_STATE_TEACHING_BOMB_KILL = 8,
    GAME_STATE_PAUSE_HERO_ENEMY = 9,
};

enum SceneID {
    SCENE_MAIN_MENU = 0,
    SCENE_CHOOSE_DIFFICULTY = 1,
    SCENE_LITTLE_LEVEL = 2,
    SCENE_BIG_LEVEL = 3,
    SCENE_STORE = 4,
    SCENE_LOADING = 5,
    SCENE_GAMING = 6,
};

// A task moves from running to done to collected. Done is 0, so finished but unpaid is the zero
// value, not an empty one.
enum TaskState {
    TASK_DONE = 0,
    TASK_RUNNING = 1,
    TASK_COLLECTED = 2,
};
