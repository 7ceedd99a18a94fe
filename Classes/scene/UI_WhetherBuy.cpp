/*
 * Asks for a yes or no in two stages: init builds the dialog and wires its buttons, and initLayer
 * then supplies the handlers and prices. A press plays the click and passes the dialog to the
 * matching handler. The buttons do not close the dialog themselves; a handler that wants it gone
 * calls close.
 */
#include "scene/UI_WhetherBuy.h"

#include <string>

#include "data/GameWorld.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/UIButton.h"
#include "extension/advance/Popup.h"
#include "scene/HelpShieldLayer.h"
#include "scene/StoreButtons.h"
#include "engine/UIWidget.h"

namespace {
// Offset from the yes button's anchor point: 20 units left and 17 down.
const engine::Vec2 kHandFromYesButton(-20, -17);
}

bool UI_WhetherBuy::init()
{
    if (!UIBaseLayer::init()) return false;
    addModalDimLayer(this);
    runPopIn(this);
    initWidget("UI/UI_Dialog_WhetherBuy/UI_Dialog_WhetherBuy.ExportJson");
    // Takes a pointer to the member, not its value, since both handlers are still empty during
    // init; the lambda reads the current one at each press. The test before the call matters
    // because calling an empty std::function throws.
    auto wire = [this](const char* name, Handler UI_WhetherBuy::*handler) {
        StoreButtons::onRelease(getWidget(name), [this, handler] {
            StoreButtons::playClick();
            if (this->*handler) (this->*handler)(this);
        });
    };
    wire("Button_yes", &UI_WhetherBuy::m_fYes);
    wire("Button_return", &UI_WhetherBuy::m_fNo);
    return true;
}

void UI_WhetherBuy::initLayer(engine::Ref* target, Handler yes, Handler no, int diamonds, int coins)
{
    (void)target;  // the handlers carry their target
    m_fYes = std::move(yes);
    m_fNo = std::move(no);
    if (engine::UIWidget* label = getWidget("AtlasLabel_zuan")) label->setText(std::to_string(diamonds));
    if (engine::UIWidget* label = getWidget("AtlasLabel_coins")) label->setText(std::to_string(coins));
    engine::UIButton* yesButton = getButton("Button_yes");
    // The hint appears only while teaching 102 is not complete. The tag check keeps a repeated
    // initLayer from stacking a second shield over the first.
    if (yesButton && !GameWorld::shared()->isThisTeachingComplete(102) && !getChildByTag(kTutorialHintTag)) {
        // The hand sits just below the yes button, its finger on it, wherever the layout puts
        // the button (the dialog pops in around the screen centre).
        const engine::Vec2 hand = yesButton->convertToWorldSpaceAR(engine::Vec2(0, 0)) + kHandFromYesButton;
        addChild(HelpShieldLayer::create(yesButton, hand), HelpShieldLayer::kTopZOrder, kTutorialHintTag);
    }
}

void UI_WhetherBuy::close()
{
    // Ends whatever actions still run on the dialog, so that none works against the fade. Calling
    // close again during the fade starts its 0.1 s over.
    stopAllActions();
    runAction(engine::Sequence::create({engine::FadeOut::create(0.1f), engine::RemoveSelf::create()}));
}

engine::Node* UI_WhetherBuy::backKeyButton() const
{
    return getWidget("Button_return");
}
