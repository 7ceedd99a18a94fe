/*
 * Builds the whole notice in init and registers its close button for touches; pressing that button
 * removes the notice.
 */
#include "scene/StrengthNotice.h"

#include "engine/Sprite.h"
#include "extension/advance/Popup.h"
#include "scene/MenuSprites.h"

bool StrengthNotice::init()
{
    if (!TouchDisableLayer::init()) return false;
    addModalDimLayer(this);
    addChild(MenuSprites::sprite("kuang_goumai.png", engine::Vec2(400, 240)), -1);
    addChild(MenuSprites::sprite("zi_tlbz.png", engine::Vec2(400, 265)), 0);
    m_pCloseButton = MenuSprites::button("an_guanbi02.png", engine::Vec2(533, 158), this,
                                         menu_selector(StrengthNotice::onClosePressed));
    // Without the button picture the notice still opens, but backKeyButton then returns null.
    if (m_pCloseButton) {
        addChild(m_pCloseButton, 0);
        addDelegate(m_pCloseButton);
    }
    runPopIn(this);
    return true;
}

void StrengthNotice::onClosePressed(engine::Ref*)
{
    MenuSprites::clickSound();
    removeFromParentAndCleanup(true);
}

engine::Node* StrengthNotice::backKeyButton() const
{
    return m_pCloseButton;
}
