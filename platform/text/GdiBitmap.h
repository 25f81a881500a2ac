#pragma once
// A device-independent bitmap that a device context draws into: top-down rows of
// 32-bit pixels (blue in the lowest byte, then green, red, and a top byte that
// drawing sets to 0). The pixels start as 0.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/GdiObject.h"

namespace Platform {

class GdiBitmap : public GdiObject {
 public:
  // Bitmaps larger than this many bytes are refused, like any other failed
  // allocation; so are empty ones and bit counts other than 32.
  static constexpr int64_t kMaxBytes = int64_t{1} << 28;
  static constexpr int32_t kMaxSide = 32767;

  static std::shared_ptr<GdiBitmap> CreateDibSection(int32_t width, int32_t height, int bitCount);

  GdiBitmap(int32_t width, int32_t height);
  Kind GetKind() const override { return Kind::kBitmap; }

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int GetBitCount() const { return 32; }
  int32_t GetPitch() const { return width_ * 4; }
  uint32_t* GetBits() { return pixels_.data(); }
  const uint32_t* GetBits() const { return pixels_.data(); }

  uint32_t* Row(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const uint32_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }

 private:
  int32_t width_;
  int32_t height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace Platform
