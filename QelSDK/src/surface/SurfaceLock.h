#pragma once
// Locks a whole surface for the life of the guard.

#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

class SurfaceLock {
 public:
  SurfaceLock() = default;
  SurfaceLock(DrawingSurface* surface, int flags) { Lock(surface, flags); }
  ~SurfaceLock() { Unlock(); }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

  // Gives up a lock still held, keeps the surface and locks it whole; the
  // pixels, or null when the lock failed.
  void* Lock(DrawingSurface* surface, int flags);
  // Unlocks the kept surface; 0 when there is none.
  int Unlock();
  bool IsLocked() const { return surface_ && surface_->IsLocked(); }

  void* GetPixels() const { return pixels_; }
  int GetPitch() const { return pitch_; }
  DrawingSurface* GetSurface() const { return surface_; }

 private:
  DrawingSurface* surface_ = nullptr;
  void* pixels_ = nullptr;
  int pitch_ = 0;
};

}  // namespace Qel
