// AnimationBuilder: collects an actor's clips and the pictures their modules name, then
// writes the animation file(s) through the shared format definitions and packs the
// pictures into the actor's atlas. Identical pictures are stored once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "SpriteImage.h"
#include "extension/animation/MigAnimationFormat.h"

namespace gen {

class AnimationBuilder {
public:
    explicit AnimationBuilder(std::string animationName);

    // Registers a picture under `name` (or under the name of an identical earlier one) and
    // returns the module that places it at its editor position plus (dx, dy).
    migformat::ModuleRecord module(const std::string& name, const SpriteImage& image, int dx = 0, int dy = 0);
    void addClip(migformat::ClipRecord clip) { record_.clips.push_back(std::move(clip)); }
    const migformat::AnimationRecord& record() const { return record_; }

    // Writes <dir>/anim/<base>.dat (and .xml when asked), <base>.plist and <base>.png.
    bool write(const std::string& resourcesDir, const std::string& base, bool alsoXml) const;

private:
    migformat::AnimationRecord record_;
    std::vector<std::pair<std::string, SpriteImage>> pictures_;
    std::multimap<uint64_t, size_t> byHash_;
};

// Writes the .dat form of a record; false when the file cannot be written.
bool writeDatFile(const std::string& path, const migformat::AnimationRecord& record);

}  // namespace gen
