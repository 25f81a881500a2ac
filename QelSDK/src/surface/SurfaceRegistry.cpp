/*
 * Counts surfaces as they come and go, in one shared object that is made on demand and can be
 * destroyed and made again; null surfaces are not counted.
 */
#include "QelSDK/src/surface/SurfaceRegistry.h"

#include <memory>

namespace Qel {
namespace {

std::unique_ptr<SurfaceRegistry>& Instance() {
  static std::unique_ptr<SurfaceRegistry> instance;
  return instance;
}

}  // namespace

void SurfaceRegistry::Add(const DrawingSurface* surface) {
  if (surface) ++added_;
}

void SurfaceRegistry::Remove(const DrawingSurface* surface) {
  if (surface) ++removed_;
}

SurfaceRegistry* GetSurfaceRegistry() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<SurfaceRegistry>();
  return instance.get();
}

// The counts are lost with it, and pointers returned by GetSurfaceRegistry before this call
// dangle.
void DestroySurfaceRegistry() { Instance().reset(); }

}  // namespace Qel
