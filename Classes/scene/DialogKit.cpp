/*
 * Builds the parts of sprite dialogs and ends those dialogs. A picture is only a child, while a
 * button is both a child, so that it is drawn, and a delegate, so that the dialog passes touches
 * to it. Closing runs as an action on the dialog itself.
 */
#include "scene/DialogKit.h"

#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/MusicHelper.h"
#include "scene/advance/RemoveSelfAndClean.h"

namespace dialogkit {

engine::Sprite* addPicture(engine::Node* parent, const char* frame, const engine::Vec2& position, int zOrder)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

SpriteButton* addButton(TouchDisableLayer* dialog, const char* frame, const engine::Vec2& position, int zOrder,
                        SEL_MenuHandler selector)
{
    engine::SpriteFrame* normal = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
    if (!normal) {
        engine::logAt(engine::LogLevel::Warning, "dialog button frame \"%s\" is missing", frame);
        return nullptr;
    }
    SpriteButton* button = SpriteButton::createWithFrame(normal, nullptr, nullptr);
    if (!button) return nullptr;
    button->setZoomInOnHighlight(true);
    // The dialog is the target, so `selector` must be a method of the dialog's own class.
    button->setPressedUpHandler(dialog, selector);
    button->setPosition(position);
    dialog->addChild(button, zOrder);
    dialog->addDelegate(button);
    return button;
}

void playClick()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

void fadeOutAndRemove(engine::Node* dialog)
{
    if (!dialog) return;
    // The dialog stays in the tree during the fade; a caller that must ignore input meanwhile
    // needs its own flag.
    dialog->runAction(engine::Sequence::create({engine::FadeOut::create(0.1f), RemoveSelfAndClean::create()}));
}

} // namespace dialogkit
