// playLevel: one headless battle from the loading screen to its end, with fresh saves, the
// kit put into the world, the bot's pilot at the sticks and the result dialogs answered.
#include "LevelBot.h"

#include <cstdio>
#include <string>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "BattleLaunch.h"
#include "BotSetUp.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "scene/BattleDialogs.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/TempOutDoor.h"
#include "sprite/Turret.h"
#include "sprite/WeaponManager.h"

namespace levelbot {

namespace {

std::string describe(const engine::Rect& r)
{
    char text[80];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

constexpr int kFramesAfterTheEnd = 30;  // the result is shown a moment before the run stops
constexpr int kTutorialMoveAndShoot = 111;
constexpr int kTutorialBomb = 112;

// What the result hand-offs saw; the dialogs' openers are plain functions.
struct Ending {
    int wins = 0;
    int defeats = 0;
    int revivalsLeft = 0;
    bool revivePending = false;
};
Ending g_ending;

void onWin(HudLayer*)
{
    ++g_ending.wins;
}

void onFailed(HudLayer*)
{
    if (g_ending.revivalsLeft > 0) {
        --g_ending.revivalsLeft;
        g_ending.revivePending = true;
    } else {
        ++g_ending.defeats;
    }
}

void setUpWorld(const Options& options, GameWorld* world)
{
    world->setGamingMode(options.endless ? 1 : 0);
    world->m_nCurDifficulty = options.difficulty;
    world->m_nCurBigLevel = options.big - 1;
    world->m_nCurSmallLevel = options.small - 1;
    world->m_nControlMode = 1;  // the pilot aims by hand
    // The first level's tutorial would start in the endless mode too (its state does not
    // look at the mode); a player comes to the endless mode with it done.
    if (!options.playTutorials || options.endless) {
        world->doCompleteTeachingType(kTutorialMoveAndShoot);
        world->doCompleteTeachingType(kTutorialBomb);
    }
    applyKit(options.kit, world);
}

// One line a second of the battle on screen, to follow what the bot does.
void traceLine(int frame, const Result& result)
{
    StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->getm_pHero() || !stage->getm_pHud() || !stage->getm_pEnemyManager() || !stage->getm_pWeaponManager())
        return;
    const Hero* hero = stage->getm_pHero();
    const WeaponManager* weapons = stage->getm_pWeaponManager();
    std::fprintf(stderr, "frame %d state %d hero (%.0f, %.0f) hp %.0f action %d move %d at %.2f enemies %d gun %d shots %ld kills %d\n", frame,
                 stage->getm_nGameState(), hero->getPositionX(), hero->getPositionY(), hero->getm_fHP(), hero->getm_eCurActionState(), stage->getm_pHud()->moveFingerCount(), stage->getm_pHud()->getm_fMoveRadians(),
                 stage->getm_pEnemyManager()->stageEnemyCount(), weapons->getm_nCurGun(), weapons->getBulletsMade(),
                 result.kills);
    for (const auto& turret : stage->getm_pEnemyManager()->getm_pPTEnemys())
        std::fprintf(stderr, "    turret %s state %d hp %d at (%.0f, %.0f) shootable %d\n", turret.first.c_str(), turret.second->getTurretState(), turret.second->getm_nHP(),
                     turret.second->getPositionX(), turret.second->getPositionY(), turret.second->bCanNotHurtPT() ? 0 : 1);
    for (const auto& door : stage->getm_pEnemyManager()->getm_pTempOutDoors())
        std::fprintf(stderr, "    door %s state %d hp %d at (%.0f, %.0f) body %s\n", door.first.c_str(), door.second->getm_nActionState(),
                     door.second->getm_nHP(), door.second->getPositionX(), door.second->getPositionY(),
                     describe(door.second->getm_rGreenRect()).c_str());
    for (const Enemy* enemy : stage->getm_pEnemyManager()->getm_pEnemys())
        std::fprintf(stderr, "    enemy class %d state %d at (%.0f, %.0f) distance %.0f hp %d\n", enemy->getm_nClass_Id(),
                     enemy->getm_eCurActionState(), enemy->getPositionX(), enemy->getPositionY(),
                     enemy->getPosition().distance(hero->getPosition()), enemy->getm_nHP());
}

} // namespace

const char* outcomeName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Won: return "won";
    case Outcome::Lost: return "lost";
    case Outcome::OutOfTime: break;
    }
    return "out of time";
}

Result playLevel(const Options& options)
{
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("levelbot");
    testsupport::purgeGameSingletons();
    g_ending = Ending();
    g_ending.revivalsLeft = options.revivals;
    // The story texts are the game's own dialogs, which the pilot reads page by page; the
    // results are the bot's hand-offs.
    HudLayer::dialogOpeners() = HudLayer::DialogOpeners();
    HudLayer::dialogOpeners().openStory = battledialogs::openers().openStory;
    HudLayer::dialogOpeners().openWin = &onWin;
    HudLayer::dialogOpeners().openFailed = &onFailed;

    Result result;
    BattlePilot pilot;
    int endFrame = -1;
    int lastCoins = 0, startKills = 0;
    long shots = 0;
    bool started = false;

    // LEVELBOT_TRACE=1 prints a line a second to follow a battle.
    const bool trace = std::getenv("LEVELBOT_TRACE") != nullptr;
    engine::HeadlessOptions run;
    run.frames = options.maxFrames;
    run.seed = options.seed;
    run.onFrame = [&](int frame) {
        if (g_ending.revivePending && StageScene::stageScene) {
            g_ending.revivePending = false;
            ++result.revivalsUsed;
            StageScene::stageScene->rebirthHero();
        }
        if (pilot.step(frame)) {
            StageScene* stage = StageScene::stageScene;
            if (!started) {
                started = true;
                lastCoins = MoneyData::shared()->getCoinsNum();
                startKills = PlayerData::shared()->getm_nKillEnemyNum();
            }
            if (WeaponManager* weapons = stage->getm_pWeaponManager()) shots = weapons->getBulletsMade();
            result.hurts = stage->getm_pHero()->getm_nHasGetHurtNum();
            // Coins picked up; what reloads cost is not counted against them.
            const int coins = MoneyData::shared()->getCoinsNum();
            if (coins > lastCoins) result.coins += coins - lastCoins;
            lastCoins = coins;
            result.kills = PlayerData::shared()->getm_nKillEnemyNum() - startKills;
            if (options.endless) result.wavesReached = PlayerData::shared()->getInfiniteWave();
            if (endFrame < 0) {
                if (g_ending.wins > 0) result.outcome = Outcome::Won;
                else if (g_ending.defeats > 0) result.outcome = Outcome::Lost;
                else if (options.endless && options.endlessWaves > 0 && result.wavesReached >= options.endlessWaves)
                    result.outcome = Outcome::Won;
                if (result.outcome != Outcome::OutOfTime) {
                    endFrame = frame + kFramesAfterTheEnd;
                    result.seconds = (frame - pilot.firstBattleFrame()) / 60.0;
                    pilot.release();
                }
            }
        }
        if (trace && frame % 60 == 0) traceLine(frame, result);
        if (options.onFrame) options.onFrame(frame);
        if (frame == endFrame) engine::Director::getInstance()->end();
        result.frames = frame + 1;
    };
    engine::HeadlessPlatform platform(run);
    platform.run(new testsupport::BattleApplication([&options](GameWorld* world) { setUpWorld(options, world); }));

    if (result.outcome == Outcome::OutOfTime && pilot.firstBattleFrame() >= 0)
        result.seconds = (result.frames - pilot.firstBattleFrame()) / 60.0;
    result.shots = shots;
    result.damageTaken = pilot.damageTaken();
    result.fingerprint = pilot.fingerprint();

    // The game's own openers again: a later battle of this program must open its dialogs.
    HudLayer::dialogOpeners() = battledialogs::openers();
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
    std::error_code ignored;
    std::filesystem::remove_all(saveDir, ignored);
    return result;
}

} // namespace levelbot
