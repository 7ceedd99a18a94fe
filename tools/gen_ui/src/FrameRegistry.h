// Name -> painter table of every frame the UI and game atlases hold.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "artkit/Canvas.h"

namespace genui {

using Painter = std::function<artkit::Canvas()>;

class FrameRegistry {
 public:
  void add(const std::string& name, Painter painter) { painters_[name] = std::move(painter); }
  const Painter* find(const std::string& name) const {
    auto it = painters_.find(name);
    return it == painters_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Painter> painters_;
};

// Each group of frames registers its painters.
void registerHudFrames(FrameRegistry& r);
void registerBattleFxFrames(FrameRegistry& r);
void registerDropFrames(FrameRegistry& r);
void registerDialogFrames(FrameRegistry& r);
void registerMenuFrames(FrameRegistry& r);
void registerStoreFrames(FrameRegistry& r);
void registerTextFrames(FrameRegistry& r);
void registerGunFrames(FrameRegistry& r);
void registerLayoutFrames(FrameRegistry& r);
void registerScreenFrames(FrameRegistry& r);
void registerMenuLayoutFrames(FrameRegistry& r);
void registerMetaFrames(FrameRegistry& r);

// The full registry, built once.
const FrameRegistry& frameRegistry();

}  // namespace genui
