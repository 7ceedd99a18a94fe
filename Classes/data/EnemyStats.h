// EnemyStats: the values an enemy or a turret takes from its entry of the enemy table.
// Enemies and turrets derive from it, so the world can fill them without knowing them.
#pragma once

struct EnemyStats {
    int m_nCoinsProbability = 0;
    int m_nCoinsMax = 0;
    int m_nCoinsMin = 0;
    int m_nMaxHP = 0;
    int m_nHP = 0;
    float m_fHurtHPToHero = 0;
    float m_fSunshineProbability = 0;  // keeps its fraction
    int m_nSunshineMax = 0;
    int m_nSunshineMin = 0;
    float m_fMoveSpeed = 0;
    int m_nAttackDis = 0;          // turrets only
    int m_nRocketDropChance = 0;   // rocket pick-up chance of a kill's supply box ("huojiantong")
    int m_nGatlingDropChance = 0;  // gatling pick-up chance ("jiatelin")
    int m_nBaLight = 0;            // 1 shows the highlight ring

    virtual ~EnemyStats() = default;
    // The current HP is set through this, so an enemy can react (its HP bar).
    virtual void setm_nHP(int hp) { m_nHP = hp; }
};
