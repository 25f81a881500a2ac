/*
 * Does the bookkeeping that surfaces share around their own Do calls: one lock at a time, a
 * content stamp that moves when pixels may have changed, and the routing of copies and blits. A
 * copy or blit onto a surface with a record_ is handed to that record and leaves the stamp alone.
 * Otherwise the function for the pair of surfaces is looked up and run.
 */
#include "QelSDK/src/surface/DrawingSurface.h"

#include <atomic>

#include "QelSDK/src/surface/FrameRecord.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"
#include "QelSDK/src/surface/SurfaceRegistry.h"

namespace Qel {
namespace {

// Serials and content stamps draw on one atomic counter, so a number is not issued twice, even
// across surfaces and threads. Counting starts at 1, so 0 is never issued.
uint64_t NextSerial() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

}  // namespace

// contentStamp_ is copied from serial_, so the class has to declare serial_ first.
DrawingSurface::DrawingSurface() : serial_(NextSerial()), contentStamp_(serial_) {}

DrawingSurface::~DrawingSurface() { GetSurfaceRegistry()->Remove(this); }

void DrawingSurface::GetBaseTypeNames(std::vector<std::string>&) const {}

void DrawingSurface::MarkContentChanged() { contentStamp_ = NextSerial(); }

int DrawingSurface::DrawLine(const Point&, const Point&, int, const Color&) { return 1; }
int DrawingSurface::DrawPolyline(const Point*, int, int, const Color&) { return 1; }
int DrawingSurface::DrawEllipse(const Rect&, int, const Color&, const Color&) { return 1; }
int DrawingSurface::DrawPolygon(const Point*, int, int, const Color&, const Color&) { return 1; }
int DrawingSurface::DrawRectangle(const Rect*, int, const Color&, const Color&) { return 1; }

PixelFormat DrawingSurface::GetPixelFormat() const {
  PixelFormat format;
  DoGetPixelFormat(format);
  return format;
}

Color DrawingSurface::GetColorKey() const {
  Color key;
  DoGetColorKey(key);
  return key;
}

bool DrawingSurface::HasColorKey() const { return GetColorKey() != Color::Transparent(); }

void* DrawingSurface::Lock(const Rect* area, int* pitch, int flags) {
  // Flags of 0 are refused because lockFlags_ uses 0 to mean unlocked.
  if (lockFlags_ != 0 || flags == 0) return nullptr;
  // On a surface 100 wide a right edge of 100 passes and 101 fails. An area with no width or
  // height also passes.
  if (area && (area->left < 0 || area->top < 0 || area->left > area->right || area->top > area->bottom ||
               area->right > GetWidth() || area->bottom > GetHeight())) {
    return nullptr;
  }
  int ignoredPitch = 0;
  void* pixels = DoLock(area, pitch ? pitch : &ignoredPitch, flags);
  // After a failed DoLock the flags stay 0, so no Unlock is due and another Lock can be tried.
  if (pixels) lockFlags_ = flags;
  if (pixels && (flags & LockWrite)) MarkContentChanged();
  return pixels;
}

int DrawingSurface::Unlock() {
  if (lockFlags_ == 0) return 0;
  const int result = DoUnlock();
  // The pixels were written while locked: what was taken of them before is stale.
  if (lockFlags_ & LockWrite) MarkContentChanged();
  // Cleared even when DoUnlock reports a failure, so the surface can be locked again.
  lockFlags_ = 0;
  return result;
}

int DrawingSurface::Copy(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                         const Rect* destinationArea) {
  if (destination && destination->record_) {
    return destination->record_->AddDrawing(FrameRecord::kCopy, source, sourceArea, destinationArea);
  }
  // Stamped before the function is looked up, so a copy that fails still counts as a change.
  if (destination) destination->MarkContentChanged();
  SurfaceBlitFunction function = ResolveCopyFunction(source, destination);
  return function ? function(source, destination, sourceArea, destinationArea) : 1;
}

int DrawingSurface::Blit(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                         const Rect* destinationArea) {
  if (destination && destination->record_) {
    return destination->record_->AddDrawing(FrameRecord::kBlit, source, sourceArea, destinationArea);
  }
  if (destination) destination->MarkContentChanged();
  SurfaceBlitFunction function = ResolveBlitFunction(source, destination);
  return function ? function(source, destination, sourceArea, destinationArea) : 1;
}

Rect DrawingSurface::DestinationArea(const Rect* sourceArea, const Point& at) const {
  const int width = sourceArea ? sourceArea->Width() : GetWidth();
  const int height = sourceArea ? sourceArea->Height() : GetHeight();
  // The size is kept, without scaling: a whole 64 by 32 surface placed at (10, 20) gives (10, 20,
  // 74, 52).
  return Rect(at.x, at.y, at.x + width, at.y + height);
}

int DrawingSurface::Copy(DrawingSurface* destination, const Rect* sourceArea, const Point& at) {
  // This rectangle lives only until the method returns, so a record that needs it later has to
  // copy it, not keep the pointer.
  const Rect area = DestinationArea(sourceArea, at);
  return Copy(this, destination, sourceArea, &area);
}

int DrawingSurface::Blit(DrawingSurface* destination, const Rect* sourceArea, const Point& at) {
  const Rect area = DestinationArea(sourceArea, at);
  return Blit(this, destination, sourceArea, &area);
}

}  // namespace Qel
