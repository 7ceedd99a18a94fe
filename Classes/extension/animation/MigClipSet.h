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

class MigClipSet : public engine::Ref {
public:
    static MigClipSet* create();
    ~MigClipSet() override;

    void addClip(MigSprite* clip);  // retains
    const std::vector<MigSprite*>& getClips() const { return clips_; }

    // Modules left out because the atlas lacked their image: how many, and the first name.
    void noteMissingModule(const std::string& name);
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
    AnimationCache* record_ = nullptr;
};
