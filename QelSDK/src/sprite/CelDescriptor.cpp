/*
 * Parses a cel header and turns its colour key into the value that a pixel of the cel's format
 * would hold. Read takes the fields in stored order, then attaches the palette, and packs the key
 * last, because an indexed key is looked up in that palette.
 */
#include "QelSDK/src/sprite/CelDescriptor.h"

#include "QelSDK/src/sprite/ReadPalette.h"
#include "base/ByteReader.h"

namespace Qel {

bool CelDescriptor::Read(SquishFile& file) {
  *this = CelDescriptor();
  // The default flags mean raw storage; cleared here, they stay 0 when the header cannot be read.
  flags = 0;
  uint8_t bytes[20];
  if (!file.Read(bytes, sizeof bytes)) return false;
  ByteReader reader(bytes, sizeof bytes);
  width = reader.U16();
  height = reader.U16();
  bitsPerPixel = reader.U16();
  pitch = reader.U16();
  dataSize = reader.U32();
  for (uint8_t& channel : key) channel = reader.U8();
  flags = reader.U32();
  if (flags & kHasPalette) {
    CelPalettePtr palette = ReadPalette(file);
    if (!palette) return false;
    SetPalette(std::move(palette));
  }
  if (HasKey()) packedKey = PackKey();
  return true;
}

void CelDescriptor::SetPalette(CelPalettePtr palette) {
  palette_ = std::move(palette);
  if (palette_) {
    flags |= kHasPalette;
  } else {
    flags &= ~kHasPalette;
  }
}

int32_t CelDescriptor::PackKey() const {
  const uint32_t b0 = key[0];
  const uint32_t b1 = key[1];
  const uint32_t b2 = key[2];
  const uint32_t b3 = key[3];
  switch (GetFormatCode()) {
    case kIndex8: {
      if (!palette_) return static_cast<int32_t>(b0);
      if (palette_->GetCount() == 0) return -1;
      // All four bytes must match, so an entry with the same colour but another fourth byte is
      // passed over.
      const uint32_t wanted = b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
      const auto& entries = palette_->GetEntries();
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == wanted) return static_cast<int32_t>(i);
      }
      return 0;
    }
    case kR5G5B5A1:
      return static_cast<int32_t>(((b2 >> 3) << 11) | ((b1 >> 3) << 6) | ((b0 >> 3) << 1) | (b3 >> 7));
    case kA1R5G5B5:
      return static_cast<int32_t>(((b3 >> 7) << 15) | ((b2 >> 3) << 10) | ((b1 >> 3) << 5) | (b0 >> 3));
    case kR5G6B5:
      // Each channel keeps its high bits: red 255, green 128, blue 8 give (31 << 11) | (32 << 5) |
      // 1 = 0xFC01.
      return static_cast<int32_t>(((b2 >> 3) << 11) | ((b1 >> 2) << 5) | (b0 >> 3));
    case kB5G5R5A1:
      return static_cast<int32_t>(((b0 >> 3) << 11) | ((b1 >> 3) << 6) | ((b2 >> 3) << 1) | (b3 >> 7));
    case kB5G6R5:
      return static_cast<int32_t>(((b0 >> 3) << 11) | ((b1 >> 2) << 5) | (b2 >> 3));
    case kColor32:
    case kColor32Alt:
      // A key alpha of 128 or more makes the result negative, so HasKey, not the sign, tells
      // whether there is a key.
      return static_cast<int32_t>((b3 << 24) | (b2 << 16) | (b1 << 8) | b0);
    case kA4R4G4B4:
      return static_cast<int32_t>(((b3 >> 4) << 12) | ((b2 >> 4) << 8) | ((b1 >> 4) << 4) | (b0 >> 4));
    default:
      return 0;
  }
}

}  // namespace Qel
