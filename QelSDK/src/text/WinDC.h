#pragma once
// Owner of one memory device context.

#include <memory>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/geometry/Rect.h"

namespace Platform {
class GdiContext;
}

namespace Qel {

class WinBrush;

class WinDC {
 public:
  WinDC();
  ~WinDC();
  WinDC(const WinDC&) = delete;
  WinDC& operator=(const WinDC&) = delete;

  // Drops any previous context and makes one compatible with `dc` (null = the
  // screen); false on failure.
  bool CreateCompatible(const Platform::GdiContext* dc);
  void Delete();
  void Release() { Delete(); }
  Platform::GdiContext* GetHandle() const { return dc_.get(); }

  // Drawing with the selected pen and brush into the selected bitmap; each
  // answers non-zero when it drew and 0 without a context.
  // Lines through the points; the last point is not drawn.
  int Polyline(const Point* points, int count);
  // The ellipse inscribed in the bounds.
  int Ellipse(const Rect& bounds);
  // Fills the area with a brush (not the selected one).
  int FillRect(const Rect& area, const WinBrush& brush);
  // A closed polygon, filled under the alternate rule.
  int Polygon(const Point* points, int count);
  int Rectangle(const Rect& bounds);

 private:
  std::unique_ptr<Platform::GdiContext> dc_;
};

}  // namespace Qel
