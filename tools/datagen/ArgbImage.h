#pragma once
// A 32-bit ARGB picture for generated art, transparent (magenta with alpha 0,
// the colour key of sprite images) where nothing is drawn.

#include <cstdint>
#include <vector>

class ArgbImage {
 public:
  static constexpr uint32_t kTransparent = 0x00FF00FFu;

  ArgbImage(int width, int height)
      : width_(width),
        height_(height),
        pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), kTransparent) {}

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // Outside the picture: nothing.
  void Set(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = argb;
  }
  uint32_t Get(int x, int y) const {
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};
