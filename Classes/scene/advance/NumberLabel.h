// NumberLabel: a digit-strip label that counts smoothly towards a new value (rate units per
// second) instead of jumping, optionally with a short zoom whenever a value is set.
#pragma once

#include <string>

#include "engine/LabelAtlas.h"

class NumberLabel : public engine::LabelAtlas {
public:
    // `text` is shown until the constructor's setValue(0, true) writes "0" (":0").
    static NumberLabel* create(const char* text, const char* stripFile, int glyphWidth, int glyphHeight,
                               int startChar, bool colonPrefix = false);

    bool init() override;

    virtual bool getZoomInOnNumberChange() const { return zoomOnChange_; }
    virtual void setZoomInOnNumberChange(bool zoom) { zoomOnChange_ = zoom; }
    virtual float getRate() const { return rate_; }
    virtual void setRate(float unitsPerSecond) { rate_ = unitsPerSecond; }

    // Immediate: shown at once. Otherwise counted towards from the value on show.
    void setValue(int value, bool immediate);
    int getValue() const { return value_; }
    float getShownValue() const { return shownValue_; }
    bool hasColonPrefix() const { return colonPrefix_; }
    // Writes n as the text: "%d", or ":%d" with the colon prefix.
    void refreshNumber(int n);

    void update(float dt) override;

private:
    bool zoomOnChange_ = false;
    float rate_ = 100.0f;
    int value_ = 0;
    float shownValue_ = 0.0f;
    bool colonPrefix_ = false;
    float stepDirection_ = 0.0f;
    std::string numberText_;  // reused so counting frames allocate nothing
};
