#pragma once
// How a pixel is laid out in memory: bits per pixel and one bit mask per
// channel; the bit counts and shifts are always derived from the masks.
//
// 24-bit formats live in 4-byte cells throughout the engine (GetBytesPerPixel
// answers 4 for them).

#include <bit>
#include <cstdint>
#include <string_view>

namespace Qel {

class PixelFormat {
 public:
  constexpr PixelFormat() = default;
  // bitsPerPixel alone: no masks (no format, or an indexed format).
  constexpr explicit PixelFormat(int32_t bitsPerPixel) : bitsPerPixel_(bitsPerPixel) {}
  constexpr PixelFormat(int32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                        uint32_t alphaMask) {
    Set(bitsPerPixel, redMask, greenMask, blueMask, alphaMask);
  }

  constexpr void Set(int32_t bitsPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                     uint32_t alphaMask) {
    bitsPerPixel_ = bitsPerPixel;
    redMask_ = redMask;
    greenMask_ = greenMask;
    blueMask_ = blueMask;
    alphaMask_ = alphaMask;
    redBits_ = BitCount(redMask);
    greenBits_ = BitCount(greenMask);
    blueBits_ = BitCount(blueMask);
    alphaBits_ = BitCount(alphaMask);
    redShift_ = ShiftOf(redMask);
    greenShift_ = ShiftOf(greenMask);
    blueShift_ = ShiftOf(blueMask);
    alphaShift_ = ShiftOf(alphaMask);
  }

  friend constexpr bool operator==(const PixelFormat&, const PixelFormat&) = default;

  constexpr bool IsIndexed() const {
    return bitsPerPixel_ > 0 && redMask_ == 0 && greenMask_ == 0 && blueMask_ == 0 && alphaMask_ == 0;
  }
  constexpr bool HasAlpha() const { return alphaMask_ != 0; }
  // 8 -> 1, 16 -> 2, 24 and 32 -> 4, anything else -> 0.
  constexpr int GetBytesPerPixel() const {
    switch (bitsPerPixel_) {
      case 8:
        return 1;
      case 16:
        return 2;
      case 24:
      case 32:
        return 4;
      default:
        return 0;
    }
  }

  constexpr int32_t GetBitsPerPixel() const { return bitsPerPixel_; }
  constexpr uint32_t GetRedMask() const { return redMask_; }
  constexpr uint32_t GetGreenMask() const { return greenMask_; }
  constexpr uint32_t GetBlueMask() const { return blueMask_; }
  constexpr uint32_t GetAlphaMask() const { return alphaMask_; }
  constexpr uint8_t GetRedBits() const { return redBits_; }
  constexpr uint8_t GetGreenBits() const { return greenBits_; }
  constexpr uint8_t GetBlueBits() const { return blueBits_; }
  constexpr uint8_t GetAlphaBits() const { return alphaBits_; }
  constexpr uint8_t GetRedShift() const { return redShift_; }
  constexpr uint8_t GetGreenShift() const { return greenShift_; }
  constexpr uint8_t GetBlueShift() const { return blueShift_; }
  constexpr uint8_t GetAlphaShift() const { return alphaShift_; }

  // The diagnostic name of a named RGB format ("R5G6B5"), or "Unknown".
  std::string_view Name() const;

  // The shift of a mask: its trailing zero bits, plus one more for every step
  // while bit 16 of the shifted mask is set (a channel wider than 16 bits gets
  // the shift of its top 16 bits).
  static constexpr uint8_t ShiftOf(uint32_t mask) {
    if (mask == 0) return 0;
    int shift = std::countr_zero(mask);
    uint32_t shifted = mask >> shift;
    while (shifted & 0x10000u) {
      shifted >>= 1;
      ++shift;
    }
    return static_cast<uint8_t>(shift);
  }
  static constexpr uint8_t BitCount(uint32_t mask) { return static_cast<uint8_t>(std::popcount(mask)); }

  static const PixelFormat None;
  static const PixelFormat Indexed1;
  static const PixelFormat Indexed2;
  static const PixelFormat Indexed4;
  static const PixelFormat Indexed8;
  static const PixelFormat X1R5G5B5;
  static const PixelFormat A1R5G5B5;
  static const PixelFormat R5G6B5;
  static const PixelFormat A4R4G4B4;
  static const PixelFormat R8G8B8;
  static const PixelFormat X8R8G8B8;
  static const PixelFormat A8R8G8B8;

 private:
  int32_t bitsPerPixel_ = 0;
  uint32_t redMask_ = 0;
  uint32_t greenMask_ = 0;
  uint32_t blueMask_ = 0;
  uint32_t alphaMask_ = 0;
  uint8_t redBits_ = 0;
  uint8_t greenBits_ = 0;
  uint8_t blueBits_ = 0;
  uint8_t alphaBits_ = 0;
  uint8_t redShift_ = 0;
  uint8_t greenShift_ = 0;
  uint8_t blueShift_ = 0;
  uint8_t alphaShift_ = 0;
};

inline constexpr PixelFormat PixelFormat::None{0};
inline constexpr PixelFormat PixelFormat::Indexed1{1};
inline constexpr PixelFormat PixelFormat::Indexed2{2};
inline constexpr PixelFormat PixelFormat::Indexed4{4};
inline constexpr PixelFormat PixelFormat::Indexed8{8};
inline constexpr PixelFormat PixelFormat::X1R5G5B5{16, 0x7C00, 0x03E0, 0x001F, 0};
inline constexpr PixelFormat PixelFormat::A1R5G5B5{16, 0x7C00, 0x03E0, 0x001F, 0x8000};
inline constexpr PixelFormat PixelFormat::R5G6B5{16, 0xF800, 0x07E0, 0x001F, 0};
inline constexpr PixelFormat PixelFormat::A4R4G4B4{16, 0x0F00, 0x00F0, 0x000F, 0xF000};
inline constexpr PixelFormat PixelFormat::R8G8B8{24, 0xFF0000, 0x00FF00, 0x0000FF, 0};
inline constexpr PixelFormat PixelFormat::X8R8G8B8{32, 0xFF0000, 0x00FF00, 0x0000FF, 0};
inline constexpr PixelFormat PixelFormat::A8R8G8B8{32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};

}  // namespace Qel
