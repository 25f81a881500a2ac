/*
 * Holds at most one lock at a time, and a repeated Unlock does nothing because the pixel pointer
 * is cleared.
 */
#include "QelSDK/src/surface/SurfaceLock.h"

namespace Qel {

void* SurfaceLock::Lock(DrawingSurface* surface, int flags) {
  // Must come before surface_ changes, or the old surface would stay locked.
  if (pixels_) Unlock();
  surface_ = surface;
  pixels_ = nullptr;
  pitch_ = 0;
  if (surface_) pixels_ = surface_->Lock(&pitch_, flags);
  return pixels_;
}

int SurfaceLock::Unlock() {
  if (!surface_) return 0;
  int result = 0;
  if (pixels_) result = surface_->Unlock();
  pixels_ = nullptr;
  pitch_ = 0;
  return result;
}

}  // namespace Qel
