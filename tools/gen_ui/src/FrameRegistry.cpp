/*
 * Fills the shared name table on the first call; later calls return the same object. Groups run in
 * the order below, and a repeated name keeps the last painter.
 */
#include "FrameRegistry.h"

namespace genui {

const FrameRegistry& frameRegistry() {
  static FrameRegistry registry = [] {
    FrameRegistry r;
    registerHudFrames(r);
    registerBattleFxFrames(r);
    registerDropFrames(r);
    registerDialogFrames(r);
    registerMenuFrames(r);
    registerStoreFrames(r);
    registerTextFrames(r);
    registerGunFrames(r);
    registerLayoutFrames(r);
    registerScreenFrames(r);
    registerMenuLayoutFrames(r);
    registerMetaFrames(r);
    return r;
  }();
  return registry;
}

}  // namespace genui
