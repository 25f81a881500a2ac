/*
 * Stands in for a device surface whose pixels are still compressed. The state object starts as a
 * CompressedState and is exchanged for an UncompressedState by GetSurface, which drawing, locking
 * and the copy and blit callbacks all go through before forwarding to the real surface. Size,
 * format and key queries ask the current state and leave it as it is. When inflating gives no
 * surface, the callers get null, 0 or a Failed status.
 */
#include "QelSDK/src/surface/CompressedSurface.h"

#include <zlib.h>

#include <limits>
#include <new>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/ConvertPixels.h"
#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/MaxImageSize.h"
#include "QelSDK/src/surface/MultiSurface.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"

namespace Qel {
namespace {

// Tiles of inflated images larger than the maximum image size.
constexpr int kTileSize = 128;

}  // namespace

CompressedSurface::CompressedState::CompressedState(DisplayDevice* device, std::vector<uint8_t> data, int width,
                                                    int height, int pitch, const PixelFormat& format, int kind,
                                                    const Color& colorKey)
    : device_(device),
      data_(std::move(data)),
      width_(width),
      height_(height),
      pitch_(pitch),
      format_(format),
      kind_(kind),
      colorKey_(colorKey) {
  // The order of the checks matters: width, height and pixel size are known to be positive before
  // the pitch is measured against them, and the pitch before it is multiplied by the height. The
  // arithmetic is 64-bit because large values from a file could overflow int and pass as small
  // ones.
  const int bytesPerPixel = format_.GetBytesPerPixel();
  if (width_ < 1 || height_ < 1) {
    MarkDamaged("size");
  } else if (bytesPerPixel == 0) {
    MarkDamaged("pixel format");
  } else if (static_cast<int64_t>(pitch_) < static_cast<int64_t>(width_) * bytesPerPixel) {
    MarkDamaged("pitch");
  } else if (static_cast<int64_t>(pitch_) * height_ > kMaxInflatedBytes) {
    // The limit itself is accepted: pitch 65536 with 4096 rows is exactly 256 MiB and passes,
    // while one more row is refused.
    MarkDamaged("inflated size");
  } else if (data_.empty() || data_.size() > std::numeric_limits<uLong>::max()) {
    // uLong can be narrower than size_t, as on 64-bit Windows, and Decompress casts the size to
    // it; a longer block would be cut short there.
    MarkDamaged("compressed size");
  }
  // A damaged image reports no size, so nothing lays it out by impossible numbers.
  if (damaged_) width_ = height_ = 0;
}

// Damage is permanent, as nothing resets the flag, and only the first reason is logged. The data
// is dropped because Decompress turns a damaged image away before looking at it; clear alone would
// keep the vector's capacity, hence the request to shrink.
void CompressedSurface::CompressedState::MarkDamaged(const char* reason) {
  if (!damaged_) DebugLog("WARN: compressed image refused: bad %s\n", reason);
  damaged_ = true;
  data_.clear();
  data_.shrink_to_fit();
}

// Returns the state that replaces this one, or null, in which case GetSurface keeps this object.
// It inflates into a plain buffer, converts that if the display needs it, then builds a single or
// tiled surface from the result.
std::unique_ptr<CompressedSurface::DataState> CompressedSurface::CompressedState::Decompress() {
  if (damaged_) {
    SetEngineError(DisplayStatus::Failed);
    return nullptr;
  }
  if (data_.empty()) return nullptr;
  if (!device_) {
    SetEngineError(DisplayStatus::NoDevice);
    return nullptr;
  }

  // The constructor capped this product at kMaxInflatedBytes, so it fits both size_t and zlib's
  // length type.
  const size_t size = static_cast<size_t>(pitch_) * static_cast<size_t>(height_);
  std::vector<uint8_t> pixels;
  try {
    pixels.resize(size);
  } catch (const std::bad_alloc&) {
    // The compressed data is still untouched at this point, so the next use can start over.
    SetEngineError(DisplayStatus::OutOfMemory);
    return nullptr;
  }
  // Goes in as the room available and comes back as the number of bytes written.
  uLongf inflated = static_cast<uLongf>(size);
  const int rc = uncompress(pixels.data(), &inflated, data_.data(), static_cast<uLong>(data_.size()));
  // Running out of memory inside zlib says nothing about the stream, so the image is not marked
  // damaged.
  if (rc == Z_MEM_ERROR) {
    SetEngineError(DisplayStatus::OutOfMemory);
    return nullptr;
  }
  // A stream that ends early can still report Z_OK, which is why the length is compared too: 900
  // bytes for an image of 1000 is damage. A stream that is too long fails in zlib itself, as the
  // buffer has no room for it.
  if (rc != Z_OK || inflated != size) {
    MarkDamaged(rc == Z_OK ? "stream length" : "stream");
    SetEngineError(DisplayStatus::Failed);
    return nullptr;
  }
  data_.clear();
  data_.shrink_to_fit();

  // A display that cannot blend alpha gets the image in its own format.
  PixelFormat target = format_;
  int pitch = pitch_;
  const PixelFormat display = device_->GetPixelFormat();
  // Conversion needs all of these: no alpha blending on the display, a different format, and two
  // layouts that can be converted. Otherwise the surface is created in the image's own format.
  if (!device_->HasCapabilities(DisplayDevice::CapAlpha) && display != format_ &&
      PixelLayout::From(display).IsConvertible() && PixelLayout::From(format_).IsConvertible()) {
    // With equal pixel sizes, a converted pixel takes exactly the place of its source, so one
    // buffer serves as both and the pitch stays valid.
    if (display.GetBytesPerPixel() == format_.GetBytesPerPixel()) {
      if (ConvertPixels(width_, height_, pixels.data(), pitch_, format_, pixels.data(), pitch_, display)) {
        target = display;
      }
    } else {
      // Rows of the new block are packed without padding: 100 pixels at 2 bytes give a pitch of
      // 200, whatever the source pitch was.
      const int convertedPitch = width_ * display.GetBytesPerPixel();
      std::vector<uint8_t> converted;
      try {
        converted.resize(static_cast<size_t>(convertedPitch) * static_cast<size_t>(height_));
      } catch (const std::bad_alloc&) {
        SetEngineError(DisplayStatus::OutOfMemory);
        return nullptr;
      }
      // Pixels, pitch and format change together and only on success, because the surface below is
      // built from all three and they must describe the same block.
      if (ConvertPixels(width_, height_, pixels.data(), pitch_, format_, converted.data(), convertedPitch, display)) {
        pixels = std::move(converted);
        pitch = convertedPitch;
        target = display;
      }
    }
  }

  int maxWidth = 0, maxHeight = 0;
  GetMaxImageSize(maxWidth, maxHeight);
  std::unique_ptr<DrawingSurface> surface;
  // One side over the limit is enough: with a limit of 256 x 256, an image of 300 x 100 is tiled.
  if (width_ > maxWidth || height_ > maxHeight) {
    surface = MultiSurface::Create(device_, kTileSize, kTileSize, pixels.data(), width_, height_, pitch, target, kind_,
                                   colorKey_);
  } else {
    surface = device_->CreateSurfaceFromPixels(pixels.data(), width_, height_, pitch, target, kind_, colorKey_);
  }
  // The new state is returned even if the surface is null. It then counts as decompressed, reports
  // size 0, and no further attempt to inflate is made.
  return std::make_unique<UncompressedState>(std::move(surface));
}

CompressedSurface::CompressedSurface(DisplayDevice* device, std::vector<uint8_t> data, int width, int height, int pitch,
                                     const PixelFormat& format, int kind, const Color& colorKey)
    : state_(std::make_unique<CompressedState>(device, std::move(data), width, height, pitch, format, kind, colorKey)) {
}

// Unlocks while state_ and this class's DoUnlock still exist; in the base destructor a virtual
// call would no longer reach them.
CompressedSurface::~CompressedSurface() { Unlock(); }

DrawingSurface* CompressedSurface::GetSurface() {
  if (!state_->IsDecompressed()) {
    // state_ is replaced only by a non-null successor, so the other methods can use it unchecked.
    // The exchange destroys the old state, so pointers to it must not be held across this call.
    if (auto next = state_->Decompress()) state_ = std::move(next);
  }
  return state_->GetSurface();
}

bool CompressedSurface::IsDamaged() const {
  // The cast gives null once the state has been exchanged, so an inflated image answers false.
  const auto* compressed = dynamic_cast<const CompressedState*>(state_.get());
  return compressed && compressed->IsDamaged();
}

void CompressedSurface::GetBaseTypeNames(std::vector<std::string>& names) const {
  names.emplace_back(DrawingSurface::kTypeName);
}

int CompressedSurface::GetAllocatedWidth() const {
  // Asks the state directly, since this class's own GetSurface would inflate the image just to
  // measure it.
  const DrawingSurface* surface = state_->GetSurface();
  return surface ? surface->GetAllocatedWidth() : 0;
}

int CompressedSurface::GetAllocatedHeight() const {
  const DrawingSurface* surface = state_->GetSurface();
  return surface ? surface->GetAllocatedHeight() : 0;
}

void* CompressedSurface::DoLock(const Rect* area, int* pitch, int flags) {
  // Locking needs real pixels, so it inflates. The pointer and pitch are those of the real
  // surface, whose format may be the display's instead of the one given at construction.
  DrawingSurface* surface = GetSurface();
  return surface ? surface->Lock(area, pitch, flags) : nullptr;
}

int CompressedSurface::DoUnlock() {
  // Uses the state's surface so that an unlock, including the one in the destructor, does not
  // inflate an image that was never used.
  DrawingSurface* surface = state_->GetSurface();
  return surface ? surface->Unlock() : 0;
}

int CompressedSurface::DrawLine(const Point& from, const Point& to, int width, const Color& color) {
  // All five drawing methods follow this pattern: inflate first, mark the content changed whether
  // or not a surface came back, then forward the call or answer Failed.
  DrawingSurface* surface = GetSurface();
  MarkContentChanged();
  return surface ? surface->DrawLine(from, to, width, color) : DisplayStatus::Failed;
}

int CompressedSurface::DrawPolyline(const Point* points, int count, int width, const Color& color) {
  DrawingSurface* surface = GetSurface();
  MarkContentChanged();
  return surface ? surface->DrawPolyline(points, count, width, color) : DisplayStatus::Failed;
}

int CompressedSurface::DrawEllipse(const Rect& bounds, int width, const Color& line, const Color& fill) {
  DrawingSurface* surface = GetSurface();
  MarkContentChanged();
  return surface ? surface->DrawEllipse(bounds, width, line, fill) : DisplayStatus::Failed;
}

int CompressedSurface::DrawPolygon(const Point* points, int count, int width, const Color& line, const Color& fill) {
  DrawingSurface* surface = GetSurface();
  MarkContentChanged();
  return surface ? surface->DrawPolygon(points, count, width, line, fill) : DisplayStatus::Failed;
}

int CompressedSurface::DrawRectangle(const Rect* area, int width, const Color& line, const Color& fill) {
  DrawingSurface* surface = GetSurface();
  MarkContentChanged();
  return surface ? surface->DrawRectangle(area, width, line, fill) : DisplayStatus::Failed;
}

int CompressedSurface::CopyFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                const Rect* destinationArea) {
  auto* compressed = dynamic_cast<CompressedSurface*>(source);
  // A source of another type and one that cannot be inflated both end as null here, and the
  // destination is left alone. Otherwise the call goes back through DrawingSurface::Copy with the
  // real surface in place of the wrapper.
  DrawingSurface* real = compressed ? compressed->GetSurface() : nullptr;
  return real ? DrawingSurface::Copy(real, destination, sourceArea, destinationArea) : DisplayStatus::Failed;
}

int CompressedSurface::BlitFrom(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                const Rect* destinationArea) {
  auto* compressed = dynamic_cast<CompressedSurface*>(source);
  DrawingSurface* real = compressed ? compressed->GetSurface() : nullptr;
  // The same unwrapping as CopyFrom, but handed on to Blit so that the operation asked for is
  // kept.
  return real ? DrawingSurface::Blit(real, destination, sourceArea, destinationArea) : DisplayStatus::Failed;
}

int CompressedSurface::CopyInto(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                const Rect* destinationArea) {
  auto* compressed = dynamic_cast<CompressedSurface*>(destination);
  // A compressed destination is inflated before it is written to, since the copy needs a real
  // surface to land on.
  DrawingSurface* real = compressed ? compressed->GetSurface() : nullptr;
  return real ? DrawingSurface::Copy(source, real, sourceArea, destinationArea) : DisplayStatus::Failed;
}

int CompressedSurface::BlitInto(DrawingSurface* source, DrawingSurface* destination, const Rect* sourceArea,
                                const Rect* destinationArea) {
  auto* compressed = dynamic_cast<CompressedSurface*>(destination);
  DrawingSurface* real = compressed ? compressed->GetSurface() : nullptr;
  return real ? DrawingSurface::Blit(source, real, sourceArea, destinationArea) : DisplayStatus::Failed;
}

// Covers both directions for both operations, with the source type named first: the From functions
// unwrap the source, the Into functions the destination. Two compressed surfaces have no pair of
// their own here.
void CompressedSurface::RegisterBlitFunctions() {
  RegisterCopyFunction(kTypeName, DrawingSurface::kTypeName, &CopyFrom);
  RegisterBlitFunction(kTypeName, DrawingSurface::kTypeName, &BlitFrom);
  RegisterCopyFunction(DrawingSurface::kTypeName, kTypeName, &CopyInto);
  RegisterBlitFunction(DrawingSurface::kTypeName, kTypeName, &BlitInto);
}

// Must name the same four pairs as RegisterBlitFunctions; a pair added there needs its counterpart
// here.
void CompressedSurface::UnregisterBlitFunctions() {
  UnregisterCopyFunction(kTypeName, DrawingSurface::kTypeName);
  UnregisterBlitFunction(kTypeName, DrawingSurface::kTypeName);
  UnregisterCopyFunction(DrawingSurface::kTypeName, kTypeName);
  UnregisterBlitFunction(DrawingSurface::kTypeName, kTypeName);
}

}  // namespace Qel
