#pragma once
// A stand-in for a display's back buffer: the same size and pixel format, but
// whatever is drawn onto it, copies and blits through the registries'
// front door (DrawingSurface::Copy and Blit) and its drawing primitives, is
// written into a FrameRecord instead of moving pixels. It has no pixels: a
// lock fails and leaves the record incomplete, so that a frame drawn by hand
// is never taken for one seen before.

#include <vector>

#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/FrameRecord.h"

namespace Qel {

class RecordingSurface : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "Qel::RecordingSurface";

  RecordingSurface() = default;

  // From now on records into `record` (null: records nothing), standing in
  // for a back buffer of that shape.
  void Begin(FrameRecord* record, int width, int height, const PixelFormat& format);

  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override;
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  // A back buffer has no key: ignored.
  void SetColorKey(const Color& key) override;

  // Recorded; 0 (1 for the arguments the back buffers refuse).
  int DrawLine(const Point& from, const Point& to, int width, const Color& color) override;
  int DrawPolyline(const Point* points, int count, int width, const Color& color) override;
  int DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) override;
  int DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) override;
  int DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) override;

 protected:
  void DoGetPixelFormat(PixelFormat& out) const override { out = format_; }
  void DoGetColorKey(Color& out) const override;
  // No pixels: null, and the record becomes incomplete.
  void* DoLock(const Rect* area, int* pitch, int flags) override;
  int DoUnlock() override { return 0; }

 private:
  FrameRecord* Record() const { return GetDrawingRecord(); }
  // One primitive: its area (or null), its points, pen width and colours.
  int RecordShape(FrameRecord::Kind kind, const Rect* area, const Point* points, int count, int width,
                  const Color& line, const Color& fill);

  int width_ = 0;
  int height_ = 0;
  PixelFormat format_;
};

}  // namespace Qel
