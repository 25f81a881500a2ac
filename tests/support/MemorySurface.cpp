#include "MemorySurface.h"

#include <cstring>

#include "SurfacePairRegistry.h"

namespace QelTest {

MemorySurface::MemorySurface(int width, int height, const Qel::PixelFormat& format)
    : width_(width), height_(height), format_(format), pitch_(width * format.GetBytesPerPixel()) {
  pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
}

uint32_t MemorySurface::GetPixel(int x, int y) const {
  const int bytes = format_.GetBytesPerPixel();
  uint32_t value = 0;
  std::memcpy(&value, pixels_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes,
              static_cast<size_t>(bytes));
  return value;
}

void MemorySurface::Fill(uint32_t pixel) {
  const int bytes = format_.GetBytesPerPixel();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      std::memcpy(pixels_.data() + static_cast<size_t>(y) * pitch_ + static_cast<size_t>(x) * bytes, &pixel,
                  static_cast<size_t>(bytes));
    }
  }
}

void* MemorySurface::DoLock(const Qel::Rect* area, int* pitch, int) {
  const Qel::Rect whole(0, 0, width_, height_);
  const Qel::Rect r = area ? *area : whole;
  if (pitch) *pitch = pitch_;
  return pixels_.data() + static_cast<size_t>(r.top) * pitch_ +
         static_cast<size_t>(r.left) * static_cast<size_t>(format_.GetBytesPerPixel());
}

std::vector<MemorySurface::BlitRecord>& MemorySurface::BlitLog() {
  static std::vector<BlitRecord> log;
  return log;
}

void MemorySurface::RegisterBlit() { Qel::RegisterBlitFunction(kTypeName, kTypeName, &MemorySurface::BlitMemory); }

int MemorySurface::BlitMemory(Qel::DrawingSurface* source, Qel::DrawingSurface* destination,
                              const Qel::Rect* sourceArea, const Qel::Rect* destinationArea) {
  auto* from = static_cast<MemorySurface*>(source);
  auto* to = static_cast<MemorySurface*>(destination);
  const Qel::Rect src = sourceArea ? *sourceArea : Qel::Rect(0, 0, from->width_, from->height_);
  const Qel::Rect dst = destinationArea ? *destinationArea : Qel::Rect(0, 0, src.Width(), src.Height());
  BlitLog().push_back({from, to, src, dst});
  if (!(from->format_ == to->format_)) return 0;
  const int bytes = from->format_.GetBytesPerPixel();
  const bool keyed = from->HasColorKey();
  const uint32_t rgbMask = from->format_.GetRedMask() | from->format_.GetGreenMask() | from->format_.GetBlueMask();
  const uint32_t key = from->key_.ConvertTo(from->format_).GetPixel() & rgbMask;
  for (int y = 0; y < src.Height(); ++y) {
    for (int x = 0; x < src.Width(); ++x) {
      const int sx = src.left + x, sy = src.top + y, dx = dst.left + x, dy = dst.top + y;
      if (sx < 0 || sy < 0 || sx >= from->width_ || sy >= from->height_) continue;
      if (dx < 0 || dy < 0 || dx >= to->width_ || dy >= to->height_) continue;
      const uint32_t pixel = from->GetPixel(sx, sy);
      if (keyed && (pixel & rgbMask) == key) continue;
      std::memcpy(to->pixels_.data() + static_cast<size_t>(dy) * to->pitch_ + static_cast<size_t>(dx) * bytes, &pixel,
                  static_cast<size_t>(bytes));
    }
  }
  return 0;
}

MemoryDisplayDevice::MemoryDisplayDevice(int width, int height, const Qel::PixelFormat& format)
    : width_(width), height_(height), format_(format), backBuffer_(std::make_unique<MemorySurface>(width, height, format)) {}

std::unique_ptr<Qel::DrawingSurface> MemoryDisplayDevice::DoCreateSurface(int width, int height,
                                                                          const Qel::PixelFormat& format, int) {
  ++surfacesMade;
  return std::make_unique<MemorySurface>(width, height, format);
}

std::unique_ptr<Qel::DrawingSurface> MemoryDisplayDevice::DoCreateSurfaceFromPixels(
    const void* pixels, int width, int height, int pitch, const Qel::PixelFormat& format, int,
    const Qel::Color& colorKey) {
  ++surfacesMade;
  auto surface = std::make_unique<MemorySurface>(width, height, format);
  const auto* from = static_cast<const uint8_t*>(pixels);
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(format.GetBytesPerPixel());
  for (int y = 0; y < height; ++y) {
    std::memcpy(surface->Pixels().data() + static_cast<size_t>(y) * surface->GetPitch(),
                from + static_cast<size_t>(y) * static_cast<size_t>(pitch), row);
  }
  surface->SetColorKey(colorKey);
  return surface;
}

}  // namespace QelTest
