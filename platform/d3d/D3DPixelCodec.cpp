/*
 * Converts rows of pixels to and from 32-bit ARGB values through lookup tables built at compile
 * time. ToArgb unpacks each channel and widens it to 8 bits; FromArgb narrows the channels and
 * packs them again. Both choose the layout by format, and their cases must match the formats that
 * BytesPerPixel gives a size for. The class keeps no state, and the caller provides buffers large
 * enough for the count.
 */
#include "platform/d3d/D3DPixelCodec.h"

#include <array>
#include <cstring>

namespace Platform {
namespace {

// A field of `bits` bits scaled to 0..255 and back, rounded half up.
constexpr std::uint32_t Expand(std::uint32_t field, int bits) {
  // Adding max, half the divisor, before dividing rounds to the nearest value. For 5 bits and
  // field 16 this is (31 + 8160) / 62 = 132; field 31 gives 255.
  const std::uint32_t max = (1u << bits) - 1u;
  return (max + 510u * field) / (2u * max);
}
constexpr std::uint32_t Reduce(std::uint32_t value, int bits) {
  // The same rounding the other way, with 255 as half of 510. For 5 bits, 132 gives (8184 + 255) /
  // 510 = 16, the field that Expand turned into 132.
  const std::uint32_t max = (1u << bits) - 1u;
  return (2u * value * max + 255u) / 510u;
}

template <int Bits>
constexpr std::array<std::uint8_t, (1 << Bits)> ExpandTable() {
  std::array<std::uint8_t, (1 << Bits)> table{};
  for (std::uint32_t i = 0; i < table.size(); ++i) table[i] = static_cast<std::uint8_t>(Expand(i, Bits));
  return table;
}
template <int Bits>
constexpr std::array<std::uint8_t, 256> ReduceTable() {
  std::array<std::uint8_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(Reduce(i, Bits));
  return table;
}

// Each table has exactly as many entries as its field has values, so every index must be masked or
// shifted down to that width first.
constexpr auto kExpand1 = ExpandTable<1>();
constexpr auto kExpand4 = ExpandTable<4>();
constexpr auto kExpand5 = ExpandTable<5>();
constexpr auto kExpand6 = ExpandTable<6>();
constexpr auto kReduce4 = ReduceTable<4>();
constexpr auto kReduce5 = ReduceTable<5>();
constexpr auto kReduce6 = ReduceTable<6>();

// Copying through memcpy allows a pixel address that is not aligned to 2 bytes.
std::uint16_t Read16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
void Write16(std::uint8_t* p, std::uint32_t v) {
  const auto value = static_cast<std::uint16_t>(v);
  std::memcpy(p, &value, 2);
}

constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

int D3DPixelCodec::BytesPerPixel(D3DFormat format) {
  switch (format) {
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
      return 2;
    case D3DFMT_R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8R8G8B8:
      return 4;
    default:
      return 0;
  }
}

// Names only alpha formats that the codec converts; D3DFMT_A8 and D3DFMT_A8R3G3B2 also give false.
bool D3DPixelCodec::HasAlpha(D3DFormat format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_A1R5G5B5 || format == D3DFMT_A4R4G4B4;
}

void D3DPixelCodec::ToArgb(D3DFormat format, const std::uint8_t* source, int count, std::uint32_t* target) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      std::memcpy(target, source, static_cast<size_t>(count) * 4);
      return;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
      std::memcpy(target, source, static_cast<size_t>(count) * 4);
      // The unused top byte may hold anything, so it is overwritten with full alpha.
      for (int i = 0; i < count; ++i) target[i] |= 0xFF000000u;
      return;
    case D3DFMT_R5G6B5:
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = Read16(source + 2 * i);
        // For example 0x8410 holds the fields 16, 32 and 16, which widen to 132, 130 and 132,
        // giving 0xFF848284.
        target[i] = Argb(255, kExpand5[(p >> 11) & 31], kExpand6[(p >> 5) & 63], kExpand5[p & 31]);
      }
      return;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
      const bool alpha = format == D3DFMT_A1R5G5B5;
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = Read16(source + 2 * i);
        // The pixel has 16 bits, so shifting by 15 leaves 0 or 1 and needs no mask. One alpha bit
        // becomes 0 or 255.
        target[i] =
            Argb(alpha ? kExpand1[p >> 15] : 255, kExpand5[(p >> 10) & 31], kExpand5[(p >> 5) & 31], kExpand5[p & 31]);
      }
      return;
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
      const bool alpha = format == D3DFMT_A4R4G4B4;
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = Read16(source + 2 * i);
        target[i] =
            Argb(alpha ? kExpand4[p >> 12] : 255, kExpand4[(p >> 8) & 15], kExpand4[(p >> 4) & 15], kExpand4[p & 15]);
      }
      return;
    }
    default:
      // A format without a case reads as transparent black, so the target is still filled.
      std::memset(target, 0, static_cast<size_t>(count) * 4);
      return;
  }
}

void D3DPixelCodec::FromArgb(D3DFormat format, const std::uint32_t* source, int count, std::uint8_t* target) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      std::memcpy(target, source, static_cast<size_t>(count) * 4);
      return;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
      // The unused top byte is written as 0.
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = source[i] & 0x00FFFFFFu;
        std::memcpy(target + 4 * i, &p, 4);
      }
      return;
    case D3DFMT_R5G6B5:
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        Write16(target + 2 * i, (std::uint32_t{kReduce5[(p >> 16) & 255]} << 11) |
                                    (std::uint32_t{kReduce6[(p >> 8) & 255]} << 5) | kReduce5[p & 255]);
      }
      return;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
      const bool alpha = format == D3DFMT_A1R5G5B5;
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        // The top bit alone gives the rounded result: alpha 127 becomes 0 and alpha 128 becomes 1.
        const std::uint32_t a = alpha ? (p >> 31) : 0u;
        Write16(target + 2 * i, (a << 15) | (std::uint32_t{kReduce5[(p >> 16) & 255]} << 10) |
                                    (std::uint32_t{kReduce5[(p >> 8) & 255]} << 5) | kReduce5[p & 255]);
      }
      return;
    }
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4: {
      const bool alpha = format == D3DFMT_A4R4G4B4;
      for (int i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        const std::uint32_t a = alpha ? kReduce4[p >> 24] : 0u;
        // For example 0x80FF0000 in D3DFMT_A4R4G4B4 has alpha 128, which narrows to 8, and red 15,
        // giving 0x8F00.
        Write16(target + 2 * i, (a << 12) | (std::uint32_t{kReduce4[(p >> 16) & 255]} << 8) |
                                    (std::uint32_t{kReduce4[(p >> 8) & 255]} << 4) | kReduce4[p & 255]);
      }
      return;
    }
    default:
      // Unlike ToArgb, an unknown format leaves the target untouched, since its pixel size is not
      // known here.
      return;
  }
}

}  // namespace Platform
