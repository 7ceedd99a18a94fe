/*
 * Fills a dialog from an editor layout, swaps in the credits picture and lets the exit button
 * remove the dialog.
 */
#include "scene/UIAbout.h"

#include "engine/Texture2D.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILayer.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/Popup.h"
#include "engine/UIWidget.h"

bool UIAbout::init()
{
    if (!XUITouchDisLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    initWidget("UI/UI_About/UI_About.ExportJson");
    // The layout layer is there only after initWidget, so it is registered for touches after that
    // call.
    if (getLayoutLayer()) addDelegate(getLayoutLayer());
    if (auto* text = dynamic_cast<engine::UIImageView*>(getWidget("Image_Text"))) {
        text->loadTexture("extension/zi_guanyudx.png", engine::TextureResType::File);
        // Set after the load, so that the 498 by 270 area applies to the new picture.
        text->setTextureRect(engine::Rect(0, 0, 498, 270));
    }
    if (engine::UIButton* close = getButton("Button_Exit")) {
        close->setPressedActionEnabled(true);
        close->addReleaseListener([this](engine::UIWidget*) { removeFromParentAndCleanup(true); });
    }
    return true;
}

engine::Node* UIAbout::backKeyButton() const
{
    return getWidget("Button_Exit");
}
