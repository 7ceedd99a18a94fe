// ReloadMessage: a small label over whatever scene runs, for the live reload's complaints
// (a file that no longer reads). It follows scene changes; an empty text hides it.
#pragma once

#include <string>

namespace engine {
class LabelTTF;
class LayerColor;
} // namespace engine

namespace launcher {

class ReloadMessage {
public:
    // The label's tag on the running scene, so tests and tools can find it.
    static constexpr int kTag = 0x7e10ad;

    ReloadMessage() = default;
    ~ReloadMessage();
    ReloadMessage(const ReloadMessage&) = delete;
    ReloadMessage& operator=(const ReloadMessage&) = delete;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    // Puts the label on the running scene when that scene has changed since.
    void afterFrame();

private:
    void fitBacking();

    std::string text_;
    engine::LabelTTF* label_ = nullptr;      // retained while shown
    engine::LayerColor* backing_ = nullptr;  // a child of the label
};

} // namespace launcher
