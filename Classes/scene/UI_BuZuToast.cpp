#include "scene/UI_BuZuToast.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UIWidgetDescription.h"
#include "platform/MusicHelper.h"

bool UI_BuZuToast::init()
{
    if (!UIBaseLayer::init()) return false;
    initWidget("UI/UI_BuZuToast/UI_BuZuToast.ExportJson");
    if (engine::UIButton* close = getButton("Button_exit")) {
        close->setPressedActionEnabled(true);
        close->addReleaseListener([this](engine::UIWidget*) {
            MusicHelper::shared()->playEffect("raw/anjian.mp3");
            removeFromParentAndCleanup(true);
        });
    }
    runAction(engine::Sequence::create({engine::DelayTime::create(kSecondsShown), engine::RemoveSelf::create()}));
    initData(kCoins);
    return true;
}

void UI_BuZuToast::initData(int kind)
{
    m_nKind = kind;
    if (auto* tips = dynamic_cast<engine::UIImageView*>(getWidget("Image_tips")))
        tips->loadTexture(kind == kDiamonds ? "pic_zsbz.png" : "pic_jbbz.png", engine::TextureResType::Frame);
}
