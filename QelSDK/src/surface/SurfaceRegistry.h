#pragma once
// The live-surface registry: the devices announce every surface they create
// and every surface announces its destruction. It keeps no surfaces, only
// counts of the announcements (a diagnostic of surfaces still alive).

#include <cstdint>

namespace Qel {

class DrawingSurface;

class SurfaceRegistry {
 public:
  void Add(const DrawingSurface* surface);
  void Remove(const DrawingSurface* surface);
  uint64_t GetAddedCount() const { return added_; }
  uint64_t GetRemovedCount() const { return removed_; }

 private:
  uint64_t added_ = 0;
  uint64_t removed_ = 0;
};

// The process-wide registry, created on first use.
SurfaceRegistry* GetSurfaceRegistry();
// Destroys it (shutdown); a later GetSurfaceRegistry makes a new one.
void DestroySurfaceRegistry();

}  // namespace Qel
