/*
 * Expands 8-bit mu-law or A-law samples through a 256-entry table, which the constructor fills
 * once for the chosen law so that decoding is one lookup per byte. Interleaved channels need no
 * special care, as each byte stands alone.
 */
#include "platform/sound/G711Decoder.h"

namespace Platform {

int16_t G711Decoder::ExpandMuLaw(uint8_t value) {
  int x = static_cast<uint8_t>(~value);
  // The bias 0x84 goes in before the shift and comes off afterwards: byte 0xFF gives 0, and byte
  // 0x00 gives 132 - (252 << 7) = -32124.
  int t = ((x & 0x0F) << 3) + 0x84;
  t <<= (x & 0x70) >> 4;
  return static_cast<int16_t>((x & 0x80) ? (0x84 - t) : (t - 0x84));
}

int16_t G711Decoder::ExpandALaw(uint8_t value) {
  int a = value ^ 0x55;
  int t = (a & 0x0F) << 4;
  int segment = (a & 0x70) >> 4;
  if (segment == 0) {
    t += 8;
  } else {
    t += 0x108;
    if (segment > 1) t <<= segment - 1;
  }
  // A set sign bit means positive here: 0xD5 gives 8, and 0x2A gives -(504 << 6) = -32256.
  return static_cast<int16_t>((a & 0x80) ? t : -t);
}

G711Decoder::G711Decoder(uint32_t channels, bool muLaw) : channels_(channels) {
  for (int i = 0; i < 256; ++i) {
    table_[i] = muLaw ? ExpandMuLaw(static_cast<uint8_t>(i)) : ExpandALaw(static_cast<uint8_t>(i));
  }
}

std::unique_ptr<G711Decoder> G711Decoder::Create(const WaveFormat& format) {
  bool muLaw = format.formatTag == kWaveFormatMuLaw;
  if (!muLaw && format.formatTag != kWaveFormatALaw) return nullptr;
  if (format.bitsPerSample != 8 || format.channels < 1 || format.channels > 2 || format.blockAlign != format.channels) {
    return nullptr;
  }
  return std::unique_ptr<G711Decoder>(new G711Decoder(format.channels, muLaw));
}

bool G711Decoder::DecodeBlock(std::span<const uint8_t> block, int16_t* out) {
  if (block.size() != BlockBytes()) return false;
  for (size_t i = 0; i < block.size(); ++i) out[i] = table_[block[i]];
  return true;
}

}  // namespace Platform
