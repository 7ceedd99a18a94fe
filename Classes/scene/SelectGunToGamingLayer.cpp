/*
 * Builds the panel, hands the one touch it follows to either the unload button or the gun list,
 * and turns a choice into one call on the store followed by the slide out. ccTouchBegan decides
 * who gets the touch and records it in m_bTouchTaken and m_bUnloadPressed; the later touch methods
 * follow that record. The list and the button report back through their handlers, and both
 * handlers end in slideOut. From then on m_bClosing makes the panel ignore new touches and further
 * choices.
 */
#include "scene/SelectGunToGamingLayer.h"

#include "data/GameWorld.h"
#include "data/PlayerData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "extension/advance/SpriteButton.h"
#include "scene/NUIStoreLayer.h"
#include "scene/StoreButtons.h"
#include "scene/advance/SlideScroolView.h"

SelectGunToGamingLayer* SelectGunToGamingLayer::create(GunType gun, NUIStoreLayer* store)
{
    // A layer that fails either step is deleted here because it is not yet in the autorelease
    // pool. A successful one is autoreleased, so the caller has to add it to a parent or retain
    // it.
    auto* layer = new SelectGunToGamingLayer();
    if (layer->init() && layer->initWithGun(gun, store)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

SelectGunToGamingLayer::~SelectGunToGamingLayer() = default;

bool SelectGunToGamingLayer::initWithGun(GunType gun, NUIStoreLayer* store)
{
    m_pStore = store;
    m_pLayoutLayer = engine::UILayer::createWithFile("UI/UI_StoreLayer_eqD/UI_StoreLayer_eqD.ExportJson");
    // With no layout file an empty layer stands in, so the calls below still have an object to
    // work on.
    if (!m_pLayoutLayer) m_pLayoutLayer = engine::UILayer::create();
    // The layout only draws: the panel itself hands its touches to the list and the button.
    m_pLayoutLayer->setTouchEnabled(false);
    addChild(m_pLayoutLayer);

    m_pList = SlideScroolView::create();
    m_pList->initLayer(engine::Size(595, 79), engine::Size(79, 79), 7,
                       menu_selector(SelectGunToGamingLayer::onGunListItemTapped), this, SCROOLVIEW_HORIZONTAL);
    m_pList->setTag(kListTag);
    // Without the named panel the list hangs directly on this layer; m_pList is set either way,
    // and the touch methods use it unchecked.
    if (engine::UIWidget* panel = m_pLayoutLayer->getWidgetByName("Panel_347")) panel->addChild(m_pList);
    else addChild(m_pList);
    for (GunType owned : PlayerData::shared()->m_vBuyGuns) {
        engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("kuang_zhuangbei.png");
        // A missing frame picture gives a blank item, so the owned gun still gets its place in the
        // row.
        if (!item) item = engine::Sprite::create();
        // The gun type travels as the item's tag; onGunListItemTapped reads it back as the choice.
        item->setTag(owned);
        const char* frame = GameWorld::getGunSmallIconFrame(owned);
        if (engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr) {
            picture->setPosition(engine::Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
            item->addChild(picture);
        }
        m_pList->addNode(item);
    }

    const char* frame = GameWorld::getGunSmallIconFrame(gun);
    engine::Sprite* picture = frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
    // An empty slot or a gun without an icon gets no unload button. m_pUnloadButton then stays
    // null, which ccTouchBegan checks.
    if (gun != GUN_NONE && picture) {
        m_pUnloadButton = SpriteButton::createWithSprite(picture);
        m_pUnloadButton->setZoomInOnHighlight(true);
        m_pUnloadButton->setPosition(engine::Vec2(101, 156));
        m_pUnloadButton->setPressedUpHandler(this, menu_selector(SelectGunToGamingLayer::onUnloadPressed));
        addChild(m_pUnloadButton, 10);
        if (engine::Sprite* label = engine::Sprite::createWithSpriteFrameName("zi_xiezai.png")) {
            // The label moves down with the picture's height: for a picture 60 high its y is 156 -
            // 15 - 30 = 111.
            label->setPosition(engine::Vec2(101, 156 - 15 - picture->getContentSize().height / 2));
            addChild(label, 10);
        }
    }
    return true;
}

bool SelectGunToGamingLayer::ccTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!getEnable() || !TouchForwardList::allAncestorsVisible(this) || m_bClosing) return false;
    if (m_pTouch) return true;  // one finger at a time; others are swallowed
    m_pTouch = touch;
    // The unload button is asked first, and the list is asked only if the button declines, so the
    // two never share a touch.
    m_bUnloadPressed = m_pUnloadButton && m_pUnloadButton->ccTouchBegan(touch, event);
    m_bTouchTaken = m_bUnloadPressed || m_pList->ccTouchBegan(touch, event);
    return true;  // wherever it lies: nothing below sees it
}

void SelectGunToGamingLayer::ccTouchMoved(engine::Touch* touch, engine::Event* event)
{
    if (touch != m_pTouch || !m_bTouchTaken) return;
    if (m_bUnloadPressed) m_pUnloadButton->ccTouchMoved(touch, event);
    else m_pList->ccTouchMoved(touch, event);
}

void SelectGunToGamingLayer::ccTouchEnded(engine::Touch* touch, engine::Event* event)
{
    if (touch != m_pTouch) return;
    // Cleared before the touch is passed on, so the next touch can start whatever the handler
    // does.
    m_pTouch = nullptr;
    retain();  // a choice may close the panel while the touch is still being handled
    if (!m_bTouchTaken) slideOut();  // a tap outside the list and the button
    else if (m_bUnloadPressed) m_pUnloadButton->ccTouchEnded(touch, event);
    else m_pList->ccTouchEnded(touch, event);
    release();
}

void SelectGunToGamingLayer::ccTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    if (touch != m_pTouch) return;
    m_pTouch = nullptr;
    // Unlike a finished tap, a cancelled touch outside the list and the button leaves the panel
    // open.
    if (!m_bTouchTaken) return;
    if (m_bUnloadPressed) m_pUnloadButton->ccTouchCancelled(touch, event);
    else m_pList->ccTouchCancelled(touch, event);
}

void SelectGunToGamingLayer::onGunListItemTapped(engine::Ref* view)
{
    if (auto* list = dynamic_cast<engine::Node*>(view)) onGunChosen(list->getTag());
}

void SelectGunToGamingLayer::onGunChosen(int gun)
{
    // Stops a second choice while the panel is sliding away, so the store is told of one choice at
    // most.
    if (m_bClosing) return;
    StoreButtons::playClick();
    if (m_pStore) m_pStore->equipGun(static_cast<GunType>(gun));
    slideOut();
}

void SelectGunToGamingLayer::onUnloadPressed(engine::Ref*)
{
    if (m_bClosing) return;
    StoreButtons::playClick();
    if (m_pStore) m_pStore->unLoadPressedGun();
    slideOut();
}

void SelectGunToGamingLayer::slideOut()
{
    if (m_bClosing) return;
    m_bClosing = true;
    if (m_pStore) m_pStore->hideSlotMarker();
    // Any move still running is stopped first so that it cannot pull against the slide out. The
    // order matters: stopping after runAction would cancel the removal too, and m_bClosing would
    // block another try.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.13f, engine::Vec2(-800, 0)), engine::RemoveSelf::create()}));
}
