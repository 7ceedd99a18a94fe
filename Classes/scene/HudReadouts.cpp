// HudLayer: the read-outs: hit points, the ammunition gauge and counters, coins, diamonds,
// the endless wave number and the anger gauge; and the per-frame update that keeps them.
#include "scene/HudLayer.h"

#include <cmath>
#include <cstdio>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/LabelAtlas.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UILabelAtlas.h"
#include "scene/HudLayerParts.h"
#include "scene/HudWidgetNames.h"
#include "sprite/Hero.h"

using namespace hudparts;

// Crops the bar's texture from the left instead of scaling it: 30 of 120 hit points shows 31.75 of
// its 127 points. A maximum of zero gives an empty bar, not a division by zero.
void HudLayer::updateHPSprite()
{
    Hero* hero = stageHero();
    if (!m_pHPSprite || !hero) return;
    const float max = hero->getm_fMaxHP();
    const float fraction = max > 0 ? hero->getm_fHP() / max : 0;
    m_pHPSprite->setTextureRect(engine::Rect(0, 0, 127.0f * fraction, 18));
}

void HudLayer::updateCurAndBulletSpriteShow()
{
    float* row = slotRow(slotInHand());
    if (!m_pAndBulletProgressSprite || !row) return;
    // Rounds down to one of eleven pictures: 7 of 30 rounds gives 2.33 and so zidan_02.png, and
    // the full picture needs a full magazine.
    int gauge = row[kColCapacity] > 0 ? static_cast<int>(std::floor(10.0f * row[kColLoaded] / row[kColCapacity])) : 0;
    if (gauge < 0) gauge = 0;
    if (gauge > 10) gauge = 10;
    // The last step shown is remembered, so the name is built and the frame looked up only when
    // the gauge moves to another step.
    if (gauge == m_nShownGauge) return;
    m_nShownGauge = gauge;
    char name[16];
    std::snprintf(name, sizeof name, "zidan_%02d.png", gauge);
    if (engine::SpriteFrame* frame = frameNamed(name)) m_pAndBulletProgressSprite->setDisplayFrame(frame);
}

// The attributes are floats and are cut to whole rounds for display. An invalid slot, such as -1
// with no weapon manager, leaves both counters as they were.
void HudLayer::updateGunCapacityValue(int slot)
{
    float* row = slotRow(slot);
    if (!row) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row[kColLoaded]));
    m_sScratch.assign(text);
    if (m_pNBCurBulletResidue) m_pNBCurBulletResidue->setString(m_sScratch);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row[kColCapacity]));
    m_sScratch.assign(text);
    if (m_pNBCurBulletAll) m_pNBCurBulletAll->setString(m_sScratch);
}

void HudLayer::updateAllShow()
{
    updateCurAndBulletSpriteShow();
    updateGunCapacityValue(slotInHand());
}

void HudLayer::doUpdateInfiniteNum()
{
    // Found once at set-up: a lookup by name would cost the heap at every wave.
    engine::UILabelAtlas* wave = m_pWaveNumberLabel;
    if (!wave) return;
    char text[16];
    // The stored wave counts from zero, so 0 is shown as 1.
    std::snprintf(text, sizeof text, "%d", PlayerData::shared()->getInfiniteWave() + 1);
    m_sScratch.assign(text);
    wave->setStringValue(m_sScratch);
}

// Splits the anger into one segment per skill point. With a maximum of 90, 3 points and 45 anger,
// a segment is 30: the first bar is 35 wide, the second 15 / 30 * 35 = 17.5, the third 0. One full
// segment is enough to show the ring and enable the button.
void HudLayer::updateAngerView()
{
    Hero* hero = stageHero();
    if (!hero) return;
    const int points = hero->getm_nSkillPointNum();
    // Leaves before the division below, which needs at least one point.
    if (points <= 0) {
        if (m_pAngerRing) m_pAngerRing->setVisible(false);
        if (m_pAngerButton) m_pAngerButton->setEnabled(false);
        return;
    }
    const float segment = hero->getm_fMaxAnger() / static_cast<float>(points);
    const int full = segment > 0 ? static_cast<int>(hero->getm_fCurAnger() / segment) : 0;
    if (m_pAngerRing) m_pAngerRing->setVisible(full >= 1);
    if (m_pAngerButton) m_pAngerButton->setEnabled(full >= 1);
    char name[32];
    for (int i = 0; i < points; ++i) {
        float width = 0;
        if (i < full) width = 35;
        else if (i == full && segment > 0) width = (hero->getm_fCurAnger() - segment * static_cast<float>(i)) / segment * 35.0f;
        // There may be more points than bars, so the index is checked against the list.
        if (i < static_cast<int>(m_pAngerPro.size())) m_pAngerPro[i]->setTextureRect(engine::Rect(0, 0, width, 7));
        std::snprintf(name, sizeof name, hudwidgets::kAngerMarkFormat, i);
        if (engine::UIWidget* mark = getWidget(name)) mark->setVisible(i < full);
    }
}

void HudLayer::update(float)
{
    advanceReload();

    // The money record keeps its amounts encoded; decode only when they change.
    MoneyData* money = MoneyData::shared();
    char text[16];
    if (m_pCoinsLabel && money->getStoredCoins() != m_sShownCoinsCode) {
        m_sShownCoinsCode.assign(money->getStoredCoins());
        std::snprintf(text, sizeof text, "%d", money->getCoinsNum());
        m_sScratch.assign(text);
        m_pCoinsLabel->setStringValue(m_sScratch);
    }
    if (m_pDiamondsLabel && money->getStoredDiamonds() != m_sShownDiamondsCode) {
        m_sShownDiamondsCode.assign(money->getStoredDiamonds());
        std::snprintf(text, sizeof text, "%d", money->getZuanNum());
        m_sScratch.assign(text);
        m_pDiamondsLabel->setStringValue(m_sScratch);
    }
    // Mode 1 is the one LoadingLayer gives the infinite map; there the anger gauge is not
    // refreshed.
    if (GameWorld::shared()->m_nGamingMode != 1) updateAngerView();
}
