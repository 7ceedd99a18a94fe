/*
 * Draws the dimmed background, creates the three switch buttons and carries out their presses. The
 * state itself lives in GameWorld and MusicHelper, and the dialog only mirrors it: each handler
 * clicks, flips the shared value, calls updateView and then saves. A derived dialog places the
 * buttons with addSwitches and supplies the aim-mode pictures; updateView has to follow before the
 * marks are right.
 */
#include "scene/SoundSwitchesDialog.h"

#include "data/GameWorld.h"
#include "scene/PlayerSettings.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/advance/Popup.h"
#include "platform/MusicHelper.h"
#include "scene/DialogKit.h"

bool SoundSwitchesDialog::init()
{
    if (!TouchDisableLayer::init()) return false;
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), 900, 600);
    if (dim) {
        // Lets the centre anchor count for the position: 900 x 600 around (400, 240) covers x from
        // -50 to 850 and y from -60 to 540.
        dim->ignoreAnchorPointForPosition(false);
        dim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        dim->setPosition(400, 240);
        addChild(dim, -2);
    }
    dialogkit::addPicture(this, "bg_jiesuan.png", engine::Vec2(400, 240), -1);
    return true;
}

namespace {

// The "off" mark sits on the button's upper left.
engine::Sprite* addOffMark(SpriteButton* button)
{
    if (!button) return nullptr;
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("an_zt_yx02.png");
    if (!mark) return nullptr;
    // Measured from the button's top edge: on a button 120 high the mark's y is 63.
    mark->setPosition(47, button->getContentSize().height - 57);
    button->addChild(mark, 1);
    return mark;
}

} // namespace

void SoundSwitchesDialog::addSwitches(const engine::Vec2& controlMode, const engine::Vec2& effects,
                                      const engine::Vec2& music)
{
    m_pControlModeButton = dialogkit::addButton(this, "an_zt_zdsd.png", controlMode, 0,
                                                menu_selector(SoundSwitchesDialog::onControlModePressed));
    m_pEffectsButton = dialogkit::addButton(this, "an_zt_yx.png", effects, 0,
                                            menu_selector(SoundSwitchesDialog::onEffectsPressed));
    m_pMusicButton = dialogkit::addButton(this, "an_zt_yy.png", music, 0,
                                          menu_selector(SoundSwitchesDialog::onMusicPressed));
    // The marks are children of their buttons, so the buttons must exist first. A missing button
    // gives a null mark, and updateView skips it. New marks are visible until updateView sets
    // them.
    m_pEffectsOffMark = addOffMark(m_pEffectsButton);
    m_pMusicOffMark = addOffMark(m_pMusicButton);
}

void SoundSwitchesDialog::updateView()
{
    if (m_pControlModeButton) {
        const char* picture = controlModePicture(GameWorld::shared()->m_nControlMode);
        // If the picture is not found, the button keeps the one it has.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(picture))
            m_pControlModeButton->setNormalFrame(frame);
    }
    MusicHelper* music = MusicHelper::shared();
    if (m_pEffectsOffMark) m_pEffectsOffMark->setVisible(!music->getm_bPlayEffect());
    if (m_pMusicOffMark) m_pMusicOffMark->setVisible(!music->getm_bPlayMusic());
}

void SoundSwitchesDialog::onControlModePressed(engine::Ref*)
{
    dialogkit::playClick();
    GameWorld* world = GameWorld::shared();
    // 0 becomes 1 and any other value becomes 0, so the mode always ends up as one of the two.
    world->m_nControlMode = world->m_nControlMode == 0 ? 1 : 0;
    updateView();
    PlayerSettings::saveCurrent();
}

void SoundSwitchesDialog::onEffectsPressed(engine::Ref*)
{
    dialogkit::playClick();  // before the switch, so switching off still clicks
    MusicHelper* music = MusicHelper::shared();
    music->setm_bPlayEffect(!music->getm_bPlayEffect());
    updateView();
    PlayerSettings::saveCurrent();
}

void SoundSwitchesDialog::onMusicPressed(engine::Ref*)
{
    dialogkit::playClick();
    MusicHelper* music = MusicHelper::shared();
    music->setm_bPlayMusic(!music->getm_bPlayMusic());
    updateView();
    // The switch is read again after the flip, so the new value decides between resuming and
    // pausing.
    if (music->getm_bPlayMusic()) music->resumeMusic();
    else music->pauseMusic();
    // Saving comes last because saveCurrent writes the values as they stand at that moment.
    PlayerSettings::saveCurrent();
}

engine::Node* SoundSwitchesDialog::sceneRoot()
{
    // Climbs until a node has no parent; a dialog that is not attached yet gets itself back.
    engine::Node* node = this;
    while (node->getParent()) node = node->getParent();
    return node;
}
