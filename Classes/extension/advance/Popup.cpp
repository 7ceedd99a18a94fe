/*
 * Gives a dialog its pop-up look through two independent helpers: one adds a dim child, the other
 * runs a scale sequence.
 */
#include "extension/advance/Popup.h"

#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"

void addModalDimLayer(engine::Node* dialog)
{
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), 2400, 1440);
    if (!dim) return;
    // With the anchor honoured, (400, 240) is the layer's centre, so it spans x -800 to 1600 and y
    // -480 to 960 in the dialog's space.
    dim->ignoreAnchorPointForPosition(false);
    dim->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dim->setPosition(400, 240);
    dialog->addChild(dim, -100);
}

void runPopIn(engine::Node* dialog)
{
    dialog->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dialog->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.03f), engine::ScaleTo::create(0.1f, 0.98f),
                                                engine::ScaleTo::create(0.1f, 1.0f)}));
}
