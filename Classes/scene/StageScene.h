// StageScene: the battle layer. It chooses the game state, runs the frame routine of that
// state, hands the battle's win and defeat to the dialogs and leaves the battle through the
// short loading screen back to the menus. Every battle object reaches it through
// StageScene::stageScene.
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

class HTMXTiledMap;

class StageScene : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StageScene)
    ~StageScene() override;
    bool init() override;
    void update(float dt) override;
    // The stage draws nothing of its own; its children do.
    void draw(engine::Renderer&, const engine::AffineTransform&) override {}

    virtual HTMXTiledMap* getm_pHTMXTiledMap() const { return m_pHTMXTiledMap; }
    virtual void setm_pHTMXTiledMap(HTMXTiledMap* map);
    virtual bool getm_bIsZhengPing() const { return m_bIsZhengPing; }
    virtual void setm_bIsZhengPing(bool shaking) { m_bIsZhengPing = shaking; }
    virtual int getm_nGameState() const { return m_nGameState; }
    virtual void setm_nGameState(int state) { m_nGameState = state; }

    // The first state of a battle from the selected level and the completed tutorials.
    static int chooseFirstGameState();
    // Gives a map child the depth |2147483647 - trunc(y)|: lower on the map draws in front.
    static void resetZOrder(engine::Node* map, engine::Node* node);

    void onEnterDialogHandler(engine::Ref* sender);
    void onExitDialogHandler(engine::Ref* sender);

    // Leaves the battle through the short loading screen; `target` picks the screen after it.
    void doSmtFromGameToUIAndReplace(int target);
    // The loading screen's steps run after the battle scene (and this stage) is gone, so
    // they keep no reference to the stage.
    static void doSmtFromGametoUI_updateCallBack(int step);
    static void doSmtFromGametoUI_completeCallBack();

    void randomPlayCorpseYell(engine::Node* node);

    static StageScene* stageScene;
    static engine::Size winSize;
    static float m_FMapWidth;
    static float m_FMapHeight;

private:
    // Step h of the running routines: the map centres on the hero.
    void followHeroWithCamera();

    HTMXTiledMap* m_pHTMXTiledMap = nullptr;  // retained
    bool m_bIsZhengPing = false;
    int m_nGameState = GAME_STATE_NONE;
    engine::Node* m_pCorpseYellNode = nullptr;  // child
};
