// MigClipSet: the clips of one template as its nodes play them, with the atlas images
// resolved once. Every node built from the template keeps a reference to the set; the
// template's record knows the set only while some node holds it, so the images (and the
// atlas texture they keep) go with the last node, as when each node had sprites of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

class AnimationCache;
class MigSprite;

namespace engine {
class SpriteFrame;
}

class MigClipSet : public engine::Ref {
public:
    static MigClipSet* create();
    ~MigClipSet() override;

    void addClip(MigSprite* clip);  // retains
    const std::vector<MigSprite*>& getClips() const { return clips_; }

    // Modules left out because the atlas lacked their image: how many, and the first name.
    void noteMissingModule(const std::string& name);
    // The first image found, by name, to tell later whether the atlas was reloaded.
    void noteImage(const std::string& name, engine::SpriteFrame* image);
    // Whether a new node may play this set: every image was found and the atlas still
    // registers the same image objects (a reloaded atlas or one that now has the missing
    // images calls for a new set; the nodes playing this one keep it).
    bool isCurrent() const;
    int getMissingModules() const { return missingModules_; }
    const std::string& getFirstMissingModule() const { return firstMissingModule_; }

    // The record that hands this set to new nodes (weak: each side forgets the other when
    // it goes).
    void attachTo(AnimationCache* record);
    void forgetRecord() { record_ = nullptr; }

private:
    MigClipSet() = default;

    std::vector<MigSprite*> clips_;  // retained, in file order
    int missingModules_ = 0;
    std::string firstMissingModule_;
    std::string firstImageName_;
    engine::SpriteFrame* firstImage_ = nullptr;  // kept alive by the frames
    AnimationCache* record_ = nullptr;
};
