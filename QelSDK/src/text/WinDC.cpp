/*
 * Wraps one owned device context and forwards drawing calls to it, converting engine points and
 * rectangles to the platform's types on the way. CreateCompatible has to succeed before drawing;
 * until then, and after Delete, the drawing calls return 0.
 */
#include "QelSDK/src/text/WinDC.h"

#include <vector>

#include "QelSDK/src/text/WinBrush.h"
#include "platform/text/GdiBrush.h"
#include "platform/text/GdiContext.h"

namespace Qel {

WinDC::WinDC() = default;
WinDC::~WinDC() = default;

bool WinDC::CreateCompatible(const Platform::GdiContext* dc) {
  // The old context goes first, so after a failed creation none is left, not the previous one.
  dc_.reset();
  dc_ = Platform::GdiContext::CreateCompatible(dc);
  return dc_ != nullptr;
}

void WinDC::Delete() { dc_.reset(); }

namespace {

std::vector<Platform::GdiPoint> ToGdi(const Point* points, int count) {
  std::vector<Platform::GdiPoint> out;
  // A null array or a count of zero or less becomes an empty list, which is still passed on to the
  // context.
  if (!points || count <= 0) return out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(Platform::GdiPoint{points[i].x, points[i].y});
  return out;
}

Platform::GdiRect ToGdi(const Rect& r) { return Platform::GdiRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

int WinDC::Polyline(const Point* points, int count) {
  if (!dc_) return 0;
  return dc_->Polyline(ToGdi(points, count)) ? 1 : 0;
}

int WinDC::Ellipse(const Rect& bounds) {
  if (!dc_) return 0;
  return dc_->Ellipse(ToGdi(bounds)) ? 1 : 0;
}

int WinDC::FillRect(const Rect& area, const WinBrush& brush) {
  if (!dc_) return 0;
  const Platform::GdiHandle& handle = brush.GetHandle();
  // The handle can hold another kind of drawing object, so the kind is checked before the cast
  // below.
  if (!handle || handle->GetKind() != Platform::GdiObject::Kind::kBrush) return 0;
  return dc_->FillRect(ToGdi(area), static_cast<const Platform::GdiBrush&>(*handle)) ? 1 : 0;
}

int WinDC::Polygon(const Point* points, int count) {
  if (!dc_) return 0;
  return dc_->Polygon(ToGdi(points, count)) ? 1 : 0;
}

int WinDC::Rectangle(const Rect& bounds) {
  if (!dc_) return 0;
  return dc_->Rectangle(ToGdi(bounds)) ? 1 : 0;
}

}  // namespace Qel
