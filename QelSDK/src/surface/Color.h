#pragma once
// One colour: four 8-bit channels (alpha 255 = opaque) and the pixel value they
// pack to in the format given when the colour was made or last packed. The
// channels are the colour's identity; the pixel is a cache.

#include <cstdint>

#include "QelSDK/src/surface/PixelFormat.h"

namespace Qel {

class Color {
 public:
  constexpr Color() = default;
  // A pixel in A8R8G8B8.
  explicit Color(uint32_t pixel) { SetPixel(pixel); }
  Color(const PixelFormat& format, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {
    pixel_ = format.IsIndexed() ? 0 : PackChannels(format);
  }
  // Packed in A8R8G8B8.
  Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : Color(PixelFormat::A8R8G8B8, red, green, blue, alpha) {}

  // The channels from a pixel of that format (an indexed format gives all
  // channels 0); the pixel is stored as given.
  void SetPixel(const PixelFormat& format, uint32_t pixel);
  void SetPixel(uint32_t pixel) { SetPixel(PixelFormat::A8R8G8B8, pixel); }
  // Recomputes the pixel from the channels (an indexed format keeps it).
  void Pack(const PixelFormat& format);
  // The same channels packed in another format.
  Color ConvertTo(const PixelFormat& format) const;

  constexpr uint8_t GetRed() const { return red_; }
  constexpr uint8_t GetGreen() const { return green_; }
  constexpr uint8_t GetBlue() const { return blue_; }
  constexpr uint8_t GetAlpha() const { return alpha_; }
  constexpr uint32_t GetPixel() const { return pixel_; }

  // Channels only; the pixel is not compared.
  friend constexpr bool operator==(const Color& a, const Color& b) {
    return a.red_ == b.red_ && a.green_ == b.green_ && a.blue_ == b.blue_ && a.alpha_ == b.alpha_;
  }
  friend constexpr bool operator!=(const Color& a, const Color& b) { return !(a == b); }

  // Shared named colours, each built on its first request and packed in the
  // format of that request; later requests get the same object whatever format
  // they pass.
  static const Color& Black(const PixelFormat& format = PixelFormat::A8R8G8B8);
  static const Color& White(const PixelFormat& format = PixelFormat::A8R8G8B8);
  static const Color& Magenta(const PixelFormat& format = PixelFormat::A8R8G8B8);
  // No colour key: a surface whose key equals it has none.
  static const Color& Transparent(const PixelFormat& format = PixelFormat::A8R8G8B8);
  // The colour key that sprite images are given.
  static const Color& TransparentMagenta(const PixelFormat& format = PixelFormat::A8R8G8B8);

  // One channel value (0-255) scaled into a field of `max` and back, rounded half up.
  static uint32_t PackChannel(uint32_t value, uint32_t max);
  static uint8_t UnpackChannel(uint32_t field, uint32_t max);

 private:
  uint32_t PackChannels(const PixelFormat& format) const;

  uint8_t red_ = 0;
  uint8_t green_ = 0;
  uint8_t blue_ = 0;
  uint8_t alpha_ = 0;
  uint32_t pixel_ = 0;
};

}  // namespace Qel
