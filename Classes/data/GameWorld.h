// GameWorld: the process-wide singleton holding the data tables, the player's progress, the
// selection of the next battle, the prebuilt UI layouts and the scene changes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/GameTypes.h"
#include "data/WorldProgress.h"
#include "engine/Dictionary.h"

class CCObjectCache;
struct EnemyStats;
class NUIStoreLayer;
class UIAchievementLayer;
namespace engine {
class Node;
class Sprite;
class UIButton;
} // namespace engine

class GameWorld {
public:
    static GameWorld* shared();
    static void purgeShared();
    // True once shared() has made the world (the start-up screen and tests ask).
    static bool exists();

    virtual CCObjectCache* getm_pUILayerCache() const { return m_pUILayerCache; }
    virtual void setm_pUILayerCache(CCObjectCache* cache);
    // The two kept screens are set (retained) in scene/GameWorldScenes.cpp, with the screens.
    virtual engine::Node* getm_pUIAchievementLayer() const { return m_pUIAchievementLayer; }
    virtual void setm_pUIAchievementLayer(engine::Node* layer);
    virtual engine::Node* getm_pNUIStoreLayer() const { return m_pNUIStoreLayer; }
    virtual void setm_pNUIStoreLayer(engine::Node* layer);
    virtual ~GameWorld();

    int getGamingMode() const { return m_nGamingMode; }
    void setGamingMode(int mode);

    // ---- scenes and the resources of each side (defined in scene/GameWorldScenes.cpp)
    void replaceToMainMenu();
    void replaceToChooseDifficult();
    void replaceToBigLevelUI();
    // The gun store (kept between visits), or straight to the battle while the first
    // machine gun is locked.
    void replaceToUIStore();
    void replaceToLoading();
    void releaseUILayerCache();
    // Drop every frame and texture no node uses, then load the other side's atlas set.
    void releaseAndRetainCCSpriteFrameCache_UI2Game();
    void releaseAndRetainCCSpriteFrameCache_Game2UI();
    void addUILayerCache2UI();
    void addUILayerCache2Game();
    // Shuts the game data down at exit.
    static void purgeGameData();
    // The atlases of each side, in load order ("pic/<name>" + ".plist" and its texture).
    static const std::vector<std::string>& uiAtlasSet();
    static const std::vector<std::string>& gameAtlasSet();

    // ---- data tables
    float getValueOfGunAttribute(GunType gun, int attribute, int mode);
    std::string getValueOfGunAttributeCString(GunType gun, int attribute, int mode);
    void paddingGunAttribute();
    float getEnemyInfo(const char* name, int kind);
    // Copy an enemy-table entry into an enemy, or into a turret (which also takes its attack
    // distance and pick-up chances). A missing entry changes nothing.
    void setEnemyInfo(const char* name, EnemyStats* enemy);
    void setTurretInfo(const char* name, EnemyStats* turret);
    float getSkillUpdateInfo(int skill, int kind, int grade);
    std::string getSkillUpdateInfoStrOfCURVALUE(int skill, int kind, int grade);
    float getCurSkillUpdateValue(int skill);
    // The text of a key of the text table; empty when the key is missing.
    std::string getText(const char* key) const;
    // Show a gun's small or big icon frame; guns outside 0..17 change nothing. These and the
    // grade picture below are defined with the sprites, in game/utils/GunIcons.cpp.
    void setSpriteGunTextureSmall(engine::Sprite* sprite, GunType gun);
    void setSpriteGunTextureBig(engine::Sprite* sprite, GunType gun);
    // The gun's small icon as the normal, pressed and disabled pictures of a layout button.
    void setButtonTextureSmall(engine::UIButton* button, GunType gun);
    static const char* getGunTableKey(GunType gun);
    static const char* getGunSmallIconFrame(GunType gun);
    static const char* getGunBigIconFrame(GunType gun);

    // ---- levels
    bool isDifficultLevelUnClock(int d) const;
    void unClockDifficultLevel(int d);
    bool isBigLevelUnClock(int d, int b) const;
    void unClockBigLevel(int d, int b);
    bool isLittleLevelUnClock(int d, int b, int s) const;
    void unClockLittleLevel(int d, int b, int s);
    int getNearestSmallLevelID(int d, int b) const;
    void setLettleLevelHeroHurtNum(int d, int b, int s, int hurts);
    int getHeroHurtNumOfLittleLevel(int d, int b, int s) const;
    bool isLittleLevelHasGiveJiangli(int d, int b, int s) const;
    void setLittleLevelHasGiveJiangli(int d, int b, int s);
    GunType getUnClockGunFromLevel(int d, int b, int s) const;
    // The grade picture frame for a hero hurt count; null for a negative count.
    static const char* getWinFrameFromHeroHurt(int hurts);
    // Shows that grade picture on the sprite; a negative count changes nothing.
    void setWinSpriteFromHeroHurt(engine::Sprite* sprite, int hurts);
    // Opens what a win of the selected level opens (next small level, big level, difficulty).
    void openLevelsAfterWin(int hurts);
    void selectNextLevel();  // the win's "next": the next small level, after 7 the next big level's first; the last stays

    // ---- guns and skills
    void equipAGun(GunType gun);
    void unloadAGun(GunType gun);
    GunType getGunTypeOfID(int slot) const;
    bool isGunHasEquip(GunType gun) const;
    int getGradeOfGunAttribute(GunType gun, int attribute) const;
    void updateGunAttributeOnce(GunType gun, int attribute);
    void clickGun(int id);
    bool isGunHasClick(int id) const;
    int getGradeOfSkillUpdate(int skill) const;
    void updateGradeOfSkillUpdate(int skill);

    // ---- tutorials and tasks
    void doCompleteTeachingType(int id);
    bool isThisTeachingComplete(int id) const;
    void fillTaskInfo(int slot, int id);
    void resetATask(int slot);
    void resetAllTask();

    static constexpr int kDifficulties = WorldProgress::kDifficulties;
    static constexpr int kBigLevels = WorldProgress::kBigLevels;
    static constexpr int kSmallLevels = WorldProgress::kSmallLevels;
    static constexpr int kTaskSlots = WorldProgress::kTaskSlots;
    static constexpr int kTaskKinds = 18;
    // Target, coin reward and diamond reward of each task kind.
    static const int m_aTaskTable[kTaskKinds][3];

    // ---- fields (declaration order follows the world's data model)
    CCObjectCache* m_pUILayerCache = nullptr;
    engine::Node* m_pUIAchievementLayer = nullptr;
    int m_nCurSceneID = SCENE_MAIN_MENU;
    int m_nControlMode = 0;
    int m_aBigLevelState[kDifficulties][kBigLevels][2] = {};
    int m_aDifficultyUnlocked[kDifficulties] = {};
    int m_nCurBigLevel = 0;
    int m_nCurSmallLevel = 0;
    int m_nCurDifficulty = 0;
    int m_aLittleLevelState[kDifficulties][kBigLevels][kSmallLevels][3] = {};
    int m_aReservedA[10] = {};
    int m_aReservedB[6] = {};
    int m_nTaskDay = 0;
    TaskInfo m_aTasks[kTaskSlots];
    bool m_bFirstRun = true;
    bool m_bFirstEnterGame = true;
    engine::Dictionary* m_pWeaponSystemDict = nullptr;
    engine::Dictionary* m_pSkillUpdateDict = nullptr;
    engine::Dictionary* m_pEnemyInfoDict = nullptr;
    engine::Dictionary* m_pChineseDict = nullptr;
    std::map<int, GunType> m_mapEquipGun;
    float m_aSlotGunAttribute[kEquipSlotCount][kSlotAttributeCount] = {};
    int m_aSkillGrade[kSkillCount] = {};
    int m_aGunGrade[kGunCount][kGunGradeAttributeCount] = {};
    int m_nRebirthNum = 2;
    std::vector<int> m_vCompletedTeaching;
    int m_nGamingMode = 1;
    engine::Node* m_pNUIStoreLayer = nullptr;
    int m_nReturnTarget = 0;
    int m_nInfiniteBigIndex = 0;
    int m_nInfiniteSmallIndex = 0;
    std::vector<int> m_vClickedGuns;

private:
    GameWorld();
    void initGameData();
    engine::Dictionary* gunEntry(GunType gun) const;
    engine::Dictionary* gradeEntry(GunType gun, int attribute) const;
    engine::String* skillListValue(int skill, const char* list, int grade) const;
};
