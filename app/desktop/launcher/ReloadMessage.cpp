/*
 * Shows a text on top of the running scene through one label that is created on first need and
 * moved from scene to scene. setText stores the text and calls afterFrame, which attaches, moves
 * or removes the label.
 */
#include "launcher/ReloadMessage.h"

#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"

#include <climits>

namespace launcher {

ReloadMessage::~ReloadMessage()
{
    if (!label_) return;
    label_->removeFromParentAndCleanup(true);
    label_->release();
}

void ReloadMessage::setText(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    if (label_) label_->setString(text_);
    fitBacking();
    afterFrame();
}

void ReloadMessage::afterFrame()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (text_.empty() || !scene) {
        if (label_ && label_->getParent()) label_->removeFromParent();
        return;
    }
    if (!label_) {
        label_ = engine::LabelTTF::create(text_, "Arial", 14, engine::Size(780, 0), engine::TextHAlignment::Left);
        if (!label_) return;
        // This reference keeps the label alive while it has no parent; the destructor releases it.
        label_->retain();
        label_->setColor(engine::Color3B(255, 220, 80));
        label_->setAnchorPoint(engine::Vec2(0, 1));
        label_->setTag(kTag);
        // A dark band under the text keeps it readable over any ground.
        backing_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 180));
        if (backing_) label_->addChild(backing_, -1);
        fitBacking();
    }
    if (label_->getParent() == scene) return;
    if (label_->getParent()) label_->removeFromParent();
    // The anchor is the top-left corner, so longer text grows downwards from here.
    label_->setPosition(engine::Vec2(10, 470));
    scene->addChild(label_, INT_MAX);
}

void ReloadMessage::fitBacking()
{
    if (!label_ || !backing_) return;
    const engine::Size text = label_->getContentSize();
    backing_->setPosition(engine::Vec2(-6, -3));
    // The offsets are half the added size, leaving a margin of 6 at the sides and 3 above and
    // below.
    backing_->setContentSize(engine::Size(text.width + 12, text.height + 6));
}

} // namespace launcher
