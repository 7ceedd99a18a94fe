/*
 * Keeps two numbers: value_, the target, and shownValue_, a float that update moves towards it
 * each frame. setValue either makes both equal at once or leaves the gap for update to close, and
 * refreshNumber turns the result into text.
 */
#include "scene/advance/NumberLabel.h"

#include <cstdio>
#include <new>

#include "engine/ActionInterval.h"

NumberLabel* NumberLabel::create(const char* text, const char* stripFile, int glyphWidth, int glyphHeight,
                                 int startChar, bool colonPrefix)
{
    NumberLabel* label = new (std::nothrow) NumberLabel();
    if (label && label->initWithString(text ? text : "", stripFile ? stripFile : "", glyphWidth, glyphHeight,
                                       startChar) &&
        label->init()) {
        label->colonPrefix_ = colonPrefix;
        label->numberText_.reserve(16);
        label->setValue(0, true);
        label->autorelease();
        return label;
    }
    // Reached only before autorelease, so the label is still owned here; deleting null is
    // harmless.
    delete label;
    return nullptr;
}

bool NumberLabel::init()
{
    if (!engine::LabelAtlas::init()) return false;
    scheduleUpdate();
    return true;
}

void NumberLabel::setValue(int value, bool immediate)
{
    value_ = value;
    if (immediate) {
        shownValue_ = static_cast<float>(value);
        refreshNumber(value);
    } else if (zoomOnChange_) {
        // Only counted changes zoom; an immediate value never does, even with the zoom switched
        // on.
        runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)));
    }
    // Measured from the number on show, not the previous target, so a new target can turn the
    // count round: at 40 on the way to 100, a new target of 10 gives -30.
    stepDirection_ = static_cast<float>(value_) - shownValue_;
}

void NumberLabel::refreshNumber(int n)
{
    // The longest text, a colon and -2147483648, takes 13 bytes with its terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, colonPrefix_ ? ":%d" : "%d", n);
    numberText_.assign(digits);
    setString(numberText_);
}

void NumberLabel::update(float dt)
{
    const float target = static_cast<float>(value_);
    // Exact float comparison works here because the clamps below assign the target itself.
    if (shownValue_ == target) return;
    const float step = dt * rate_;
    if (stepDirection_ > 0.0f) {
        shownValue_ += step;
        if (shownValue_ > target) shownValue_ = target;
    } else {
        shownValue_ -= step;
        if (shownValue_ < target) shownValue_ = target;
    }
    // The fraction is cut off: at 100 units a second a frame of 0.05 s adds 5, and 41.7 shows as
    // 41.
    refreshNumber(static_cast<int>(shownValue_));
}
