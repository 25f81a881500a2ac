#pragma once
// The engine's abstract 2-D pixel surface: the back buffer, every sprite image,
// rendered text box and movie frame is one.
//
// Moving pixels between two surfaces depends on both concrete types, so it is
// no virtual operation of either: Copy and Blit look the pair of type names up
// in the copy and blit registries (SurfacePairRegistry.h), falling back to base
// type names. Every concrete class has one fixed, distinct type name (its
// qualified class name) and lists "Qel::DrawingSurface" as its base.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"
#include "QelSDK/src/surface/Color.h"
#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

class DrawingSurface;
class FrameRecord;

// A pair function of the copy or blit registry: 0 done, 1 unsupported or
// failed, or another display status. Areas are half-open; null means the whole
// surface. A destination area of another size asks for scaling where the pair
// supports it.
using SurfaceBlitFunction = int (*)(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                    const Rect* destinationArea);

class DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::DrawingSurface";

  // Lock flags.
  static constexpr int LockRead = 1;
  static constexpr int LockWrite = 2;
  static constexpr int LockReadWrite = LockRead | LockWrite;

  DrawingSurface();
  virtual ~DrawingSurface();
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  // The qualified class name of the object's dynamic type ("Qel::SDLSurface").
  virtual const char* GetTypeName() const = 0;
  // Appends the type names of the bases that the registries may fall back to.
  virtual void GetBaseTypeNames(std::vector<std::string>& names) const;

  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // The size of the underlying allocation, where the platform rounds sizes up.
  virtual int GetAllocatedWidth() const { return GetWidth(); }
  virtual int GetAllocatedHeight() const { return GetHeight(); }

  // `Transparent` removes the key.
  virtual void SetColorKey(const Color& key) = 0;

  // Drawing primitives; 1 (unsupported) unless a surface provides them.
  virtual int DrawLine(const Point& from, const Point& to, int width, const Color& color);
  virtual int DrawPolyline(const Point* points, int count, int width, const Color& color);
  virtual int DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill);
  virtual int DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill);
  virtual int DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill);

  PixelFormat GetPixelFormat() const;
  Color GetColorKey() const;
  // True when the key's channels differ from `Transparent`.
  bool HasColorKey() const;

  // The first pixel of the area (null = the whole surface), with the row pitch
  // in bytes; null when already locked, when flags is 0, when the area does not
  // lie inside the surface or when the platform refuses. A lock with LockRead
  // and without LockWrite may be a read-only platform lock.
  void* Lock(const Rect* area, int* pitch, int flags);
  void* Lock(int* pitch, int flags) { return Lock(nullptr, pitch, flags); }
  // 0 and nothing else when not locked.
  int Unlock();
  bool IsLocked() const { return lockFlags_ != 0; }

  // The registered copy (opaque) or blit (colour-keyed, alpha where the pair
  // supports it) of the pair; 1 when no function is registered for it. Onto
  // a surface that records its drawing (RecordingSurface) the call is written
  // into its record instead, whatever the pair.
  static int Copy(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                  const Rect* destinationArea);
  static int Blit(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                  const Rect* destinationArea);
  // This surface (or its area) at `at` on the destination, at its own size.
  int Copy(DrawingSurface* destination, const Rect* sourceArea, const Point& at);
  int Copy(DrawingSurface* destination, const Point& at) { return Copy(destination, nullptr, at); }
  int Blit(DrawingSurface* destination, const Rect* sourceArea, const Point& at);
  int Blit(DrawingSurface* destination, const Point& at) { return Blit(destination, nullptr, at); }

  // A number that no other surface of this run has or had: the identity of a
  // surface even after another one takes its address.
  uint64_t GetSerial() const { return serial_; }
  // A number that no other surface has or had, taken anew whenever this
  // surface's pixels may change (a lock for writing, a copy or blit into it,
  // MarkContentChanged): equal stamps mean the same surface with the same
  // pixels.
  uint64_t GetContentStamp() const { return contentStamp_; }
  // For writers that reach the pixels another way (drawing primitives).
  void MarkContentChanged();

 protected:
  virtual void DoGetPixelFormat(PixelFormat& out) const = 0;
  virtual void DoGetColorKey(Color& out) const = 0;
  virtual void* DoLock(const Rect* area, int* pitch, int flags) = 0;
  virtual int DoUnlock() = 0;

  // Copies and blits onto this surface (and its drawing primitives, where it
  // records them itself) go into the record instead of moving pixels.
  void RecordDrawingInto(FrameRecord* record) { record_ = record; }
  FrameRecord* GetDrawingRecord() const { return record_; }

 private:
  friend SurfaceBlitFunction ResolveBlitFunction(DrawingSurface* source, DrawingSurface* destination);

  Rect DestinationArea(const Rect* sourceArea, const Point& at) const;

  int lockFlags_ = 0;
  // The blit function resolved the last time this surface was a source, for the
  // destination of that serial, while the registries stayed unchanged.
  SurfaceBlitFunction cachedBlit_ = nullptr;
  uint64_t cachedBlitDestination_ = 0;
  uint64_t cachedBlitGeneration_ = 0;
  uint64_t serial_;
  uint64_t contentStamp_;
  FrameRecord* record_ = nullptr;  // not owned
};

using DrawingSurfacePtr = std::shared_ptr<DrawingSurface>;

}  // namespace Qel
