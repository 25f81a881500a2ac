/*
 * Allocates zeroed pixel storage for a bitmap, turning refused sizes and exhausted memory alike
 * into null.
 */
#include "platform/text/GdiBitmap.h"

#include <new>

namespace Platform {

std::shared_ptr<GdiBitmap> GdiBitmap::CreateDibSection(int32_t width, int32_t height, int bitCount) {
  if (bitCount != 32 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  // The product is taken in 64 bits; 8192 x 8192 gives exactly 2^28 bytes and still passes.
  if (int64_t{width} * int64_t{height} * 4 > kMaxBytes) return nullptr;
  try {
    return std::make_shared<GdiBitmap>(width, height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

GdiBitmap::GdiBitmap(int32_t width, int32_t height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0u) {}

}  // namespace Platform
