#pragma once
// The header of one cel of an old sprite file: its size, depth and row pitch,
// the size of its pixel data, its flags (pixel format code, storage, colour
// key, palette), its colour key and, for 8-bit cels, its palette.
//
// Stored as: width, height, bits per pixel, pitch (uint16 each), data size
// (uint32), key blue, green, red, alpha (uint8 each), flags (uint32), then the
// palette when flag kHasPalette is set. The key comes before the flags in the
// file.

#include <array>
#include <cstdint>

#include "QelSDK/src/sprite/CelPalette.h"
#include "QelSDK/src/streams/SquishFile.h"

namespace Qel {

class CelDescriptor {
 public:
  // Flags: the format code (bits 0 to 8 and bit 18), the storage (bits 9 to 11).
  static constexpr uint32_t kFormatMask = 0x401FF;
  static constexpr uint32_t kStorageMask = 0xE00;
  static constexpr uint32_t kStorageRaw = 0x200;
  static constexpr uint32_t kStorageRunLength = 0x400;
  static constexpr uint32_t kHasKey = 0x1000;
  static constexpr uint32_t kHasPalette = 0x2000;

  // Format codes.
  static constexpr uint32_t kIndex8 = 1;
  static constexpr uint32_t kR5G5B5A1 = 2;  // alpha in the lowest bit
  static constexpr uint32_t kA1R5G5B5 = 4;
  static constexpr uint32_t kR5G6B5 = 8;
  static constexpr uint32_t kB5G5R5A1 = 16;
  static constexpr uint32_t kB5G6R5 = 32;
  static constexpr uint32_t kColor32 = 64;
  static constexpr uint32_t kColor32Alt = 128;
  static constexpr uint32_t kA4R4G4B4 = 0x40000;

  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t bitsPerPixel = 0;
  uint16_t pitch = 0;
  uint32_t dataSize = 0;
  uint32_t flags = kStorageRaw;
  // Blue, green, red, alpha.
  std::array<uint8_t, 4> key{};
  // The key packed in the cel's format; -1 when there is none.
  int32_t packedKey = -1;

  // Clears every field, then reads the header; with kHasPalette the palette
  // too (false when none results), with kHasKey the key is packed.
  bool Read(SquishFile& file);

  const CelPalettePtr& GetPalette() const { return palette_; }
  // Attaches the palette (null detaches it) and sets or clears kHasPalette.
  void SetPalette(CelPalettePtr palette);

  uint32_t GetFormatCode() const { return flags & kFormatMask; }
  uint32_t GetStorage() const { return flags & kStorageMask; }
  bool HasKey() const { return (flags & kHasKey) != 0; }
  // The key bytes packed for the format code (with a palette, for code 1, the
  // index of the first entry equal to the key; 0 when none is, -1 when the
  // palette is empty); 0 for an unknown code.
  int32_t PackKey() const;

 private:
  CelPalettePtr palette_;
};

}  // namespace Qel
