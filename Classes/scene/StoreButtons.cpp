/*
 * Wires layout widgets by casting them to buttons and storing the handler in a release listener,
 * which keeps its own copy.
 */
#include "scene/StoreButtons.h"

#include "engine/UIButton.h"
#include "platform/MusicHelper.h"

namespace StoreButtons {

void onRelease(engine::UIWidget* widget, std::function<void()> handler)
{
    auto* button = dynamic_cast<engine::UIButton*>(widget);
    if (!button) return;
    button->setPressedActionEnabled(true);
    button->addReleaseListener([handler = std::move(handler)](engine::UIWidget*) { handler(); });
}

void playClick()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

void closesDialog(engine::UIWidget* button, engine::Node* dialog)
{
    // Holds a plain pointer, so the dialog must still exist when the button is released.
    onRelease(button, [dialog] {
        playClick();
        dialog->removeFromParentAndCleanup(true);
    });
}

} // namespace StoreButtons
