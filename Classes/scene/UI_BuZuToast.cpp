/*
 * Shows a short notice that starts out as the coins one; a caller wanting the other kind calls
 * initData after create. Removal is already scheduled in init.
 */
#include "scene/UI_BuZuToast.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UIWidgetDescription.h"
#include "scene/StoreButtons.h"
#include "engine/UIWidget.h"

bool UI_BuZuToast::init()
{
    if (!UIBaseLayer::init()) return false;
    initWidget("UI/UI_BuZuToast/UI_BuZuToast.ExportJson");
    StoreButtons::closesDialog(getWidget("Button_exit"), this);
    // The three seconds run from init; a later initData changes the picture without restarting
    // them.
    runAction(engine::Sequence::create({engine::DelayTime::create(kSecondsShown), engine::RemoveSelf::create()}));
    initData(kCoins);
    return true;
}

void UI_BuZuToast::initData(int kind)
{
    m_nKind = kind;
    // Any kind other than kDiamonds gets the coins picture, while getKind still returns the number
    // passed in.
    if (auto* tips = dynamic_cast<engine::UIImageView*>(getWidget("Image_tips")))
        tips->loadTexture(kind == kDiamonds ? "pic_zsbz.png" : "pic_jbbz.png", engine::TextureResType::Frame);
}

engine::Node* UI_BuZuToast::backKeyButton() const
{
    return getWidget("Button_exit");
}
