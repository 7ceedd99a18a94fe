// HudLayer: what the back key presses in a battle. The HUD's own pop-ups (the controls
// overlay, the anger dialog, a gun gift's offer) are its children, not screens of their own,
// so the HUD names their close buttons while they are up; the pause dialog and the battle's
// other dialogs name their own.
#include "scene/HudLayer.h"

#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "extension/advance/SpriteButton.h"
#include "scene/HudWidgetNames.h"

namespace {

// The first button among a pop-up's direct children (each of these pop-ups has one).
engine::Node* firstButtonOf(const engine::Node* popUp)
{
    if (!popUp) return nullptr;
    for (engine::Node* child : popUp->getChildren())
        if (dynamic_cast<SpriteButton*>(child)) return child;
    return nullptr;
}

} // namespace

engine::Node* HudLayer::backKeyButton() const
{
    if (engine::Node* overlay = getChildByTag(kControlsOverlayTag)) return firstButtonOf(overlay);
    if (engine::UILayer* anger = angerDialog()) return anger->getWidgetByName("Button_786_1");
    if (engine::Node* gift = getChildByTag(kGunGiftPromptTag)) return firstButtonOf(gift);
    return getWidget(hudwidgets::kPause);
}
