// MigSpriteNode: the node that plays an animation file. It plays the clips its template
// shares with every node of that file, advances the current clip on its per-frame update,
// shows the frame on show through its own module sprites (as many as the largest frame
// needs, made once) in its drawing container (a sprite batch of the animation's texture,
// or a plain node), and tells a handler about key frames and the end of a clip's last
// pass. Mirroring follows the sign of the node's scale.
//
// Timing: one time unit lasts delayPerUnit seconds; a clip of total T units lasts
// T x delayPerUnit. A clip runs `loops` passes (0 = forever); after the last pass it either
// goes back to the default clip (which then loops forever) or freezes on its last frame.
// Playing never allocates: a frame change points the node's sprites at the frame's images
// and re-adds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/BlendProtocol.h"
#include "engine/Node.h"
#include "engine/RGBAProtocol.h"
#include "extension/animation/KeyFrameEvent.h"

namespace engine {
class Sprite;
class String;
}

class MigClipSet;
class MigFrame;
class MigSprite;

class MigSpriteNode : public engine::Node, public engine::RGBAProtocol, public engine::BlendProtocol {
public:
    // The progress a frozen clip is held at (single-precision bits 3F7FFFEF): its last frame.
    static const float kFrozenProgress;

    static MigSpriteNode* create();
    // `file` ends in ".dat" or ".xml"; the atlas and the file are found under `prefix`.
    // `defaultName` (may be null) names the default clip, else the first clip is default.
    static MigSpriteNode* create(const char* file, const char* plist, const char* prefix, bool batch,
                                 const char* defaultName, float delayPerUnit);
    static MigSpriteNode* create(engine::String* file, engine::String* plist, const char* prefix, bool batch,
                                 const char* defaultName, float delayPerUnit);

    MigSpriteNode();
    ~MigSpriteNode() override;

    bool init() override;
    virtual bool initWithFile(const char* file, const char* plist, const char* prefix, bool batch,
                              const char* defaultName, float delayPerUnit);

    // --- Names and timing --------------------------------------------------------------
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual MigSprite* getDefaultSprite() const { return defaultSprite_; }
    virtual void setDefaultSprite(MigSprite* sprite) { defaultSprite_ = sprite; }
    virtual float getDelayPerUnit() const { return delayPerUnit_; }
    // With a clip on, the clip's length is recomputed; the elapsed time stays.
    virtual void setDelayPerUnit(float seconds);
    virtual const std::string& getXmlName() const { return xmlName_; }
    virtual void setXmlName(const std::string& name) { xmlName_ = name; }
    virtual const std::string& getPlistName() const { return plistName_; }
    virtual void setPlistName(const std::string& name) { plistName_ = name; }
    virtual const std::string& getTextureName() const { return textureName_; }
    virtual void setTextureName(const std::string& name) { textureName_ = name; }

    // --- Colour, opacity, blending, mirroring --------------------------------------------
    // Colour and opacity go to every child (and every displayed module sprite) that takes
    // them; frames shown later get them when displayed. Cascading is not supported.
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getColor() const override { return color_; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return opacity_; }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    const engine::Color3B& getDisplayedColor() const override;
    uint8_t getDisplayedOpacity() const override { return 0; }
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeColorEnabled(bool) override {}
    bool isCascadeOpacityEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool) override {}
    void updateDisplayedColor(const engine::Color3B&) override {}
    void updateDisplayedOpacity(uint8_t) override {}
    void setBlendFunc(const engine::BlendFunc& blendFunc) override;
    const engine::BlendFunc& getBlendFunc() const override { return blendFunc_; }
    // Forces the sign of the horizontal (vertical) scale: negative when flipped.
    virtual bool getFlipX() const { return flipX_; }
    virtual void setFlipX(bool flip);
    virtual bool getFlipY() const { return flipY_; }
    virtual void setFlipY(bool flip);

    // --- Playing -----------------------------------------------------------------------
    // Plays the first clip of that name `loops` times (0 = forever); false (logged) when
    // there is none, and the current clip goes on.
    bool runAnimation(const char* name, unsigned int loops, bool backToDefault);
    // By position in the clip list; false (logged) for a position out of range.
    bool runAnimation(int index, unsigned int loops, bool backToDefault);
    void runAnimation(MigSprite* clip, unsigned int loops, bool backToDefault);
    // Restarts the timing; a clip other than the current one is shown at once.
    void setCurrentSprite(MigSprite* clip);
    MigSprite* getCurrentSprite() const { return currentSprite_; }
    MigFrame* getCurrentFrame() const { return currentFrame_; }
    bool isAnimationDone() const { return animationDone_; }
    unsigned int getLoopCount() const { return loopCount_; }
    unsigned int getExcutedLoopCount() const { return excutedLoopCount_; }
    float getElapsedTime() const { return elapsedTime_; }
    float getSpriteDuration() const { return spriteDuration_; }
    bool isBackToDefault() const { return backToDefault_; }
    // Not owned; one handler per node (null for none).
    void setKeyFrameEventHandle(KeyFrameEventProtocol* handler) { keyFrameHandler_ = handler; }
    KeyFrameEventProtocol* getKeyFrameEventHandle() const { return keyFrameHandler_; }
    const KeyFrameEventParameter& getKeyFrameParam() const { return keyFrameParam_; }

    // One step of the clock: counts passes, picks the frame, reports key frames and ends.
    void updateAnimation(float dt);
    void update(float dt) override;

    // --- Clips -------------------------------------------------------------------------
    MigSprite* getSpriteChildByName(const char* name) const;
    MigSprite* getSpriteChildByIndex(int index) const;
    // Retains the clip; makes module sprites enough for its largest frame.
    void addSprite(MigSprite* clip);
    // Plays the clips of a template's shared set (retained with the set).
    void useClipSet(MigClipSet* clips);
    int indexOfSprite(MigSprite* clip) const;
    int indexOfCurrentSprite() const;  // -1 when no clip is current
    int getSpriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::vector<MigSprite*>& getSprites() const { return sprites_; }
    engine::Node* getDrawNode() const { return drawNode_; }

protected:
    virtual void onKeyFrame();
    virtual void onAnimationDone();
    // Shows the frame at the fraction `progress` of the current clip.
    void updateSprite(float progress);
    void displayFrame(MigFrame* frame);
    void applyColorTo(engine::Node* child) const;
    void ensureModuleSprites(size_t count);

private:
    std::string name_;
    MigSprite* defaultSprite_ = nullptr;  // weak: one of sprites_
    float delayPerUnit_ = 1.0f / 60.0f;
    std::string xmlName_;
    std::string plistName_;
    std::string textureName_;
    uint8_t opacity_ = 255;
    engine::Color3B color_ = engine::Color3B(255, 255, 255);
    engine::BlendFunc blendFunc_;
    bool blendFuncSet_ = false;  // the game chose a blend function of its own
    bool flipX_ = false;
    bool flipY_ = false;
    MigSprite* currentSprite_ = nullptr;  // weak: one of sprites_
    MigFrame* currentFrame_ = nullptr;    // weak: owned by its clip
    float elapsedTime_ = 0.0f;
    float spriteDuration_ = 0.0f;
    unsigned int loopCount_ = 0;
    unsigned int excutedLoopCount_ = 0;
    bool backToDefault_ = true;
    bool spriteJustStarted_ = false;
    engine::Node* drawNode_ = nullptr;  // child
    KeyFrameEventParameter keyFrameParam_;
    KeyFrameEventProtocol* keyFrameHandler_ = nullptr;
    bool animationDone_ = false;
    std::vector<MigSprite*> sprites_;  // retained
    MigClipSet* clipSet_ = nullptr;    // retained: keeps the template's shared clips alive
    std::vector<engine::Sprite*> moduleSprites_;  // retained: draw the frame on show
    // The frame on show when creation re-applied the blend function: its images keep that
    // blend until the game sets one; other frames draw with their texture's own.
    MigFrame* initialBlendFrame_ = nullptr;  // weak: owned by its clip
};
