/*
 * Decodes IMA ADPCM blocks of one or two channels into interleaved 16-bit samples. Create checks
 * the block layout and fixes the frame count that later bounds every write. DecodeBlock seeds one
 * state per channel from the block's header, then feeds it nibbles, each of which changes both the
 * predicted sample and the step size. No state passes from one block to the next, so blocks can be
 * decoded in any order.
 */
#include "platform/sound/ImaAdpcmDecoder.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace Platform {

namespace {

constexpr int16_t kStepTable[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Small magnitudes (0 to 3) shrink the step slowly and large ones grow it fast; the sign bit makes
// no difference.
constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct ImaState {
  int predictor = 0;
  int index = 0;

  int16_t Next(int nibble) {
    int step = kStepTable[index];
    // Each magnitude bit adds its share of the step, shifted separately so that the rounding
    // matches the format. From a fresh state with step 7, nibble 7 adds 0 + 1 + 3 + 7 = 11 and
    // moves the index to 8, where the step is 16.
    int diff = step >> 3;
    if (nibble & 1) diff += step >> 2;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 4) diff += step;
    predictor += (nibble & 8) ? -diff : diff;
    predictor = std::clamp(predictor, -32768, 32767);
    index = std::clamp(index + kIndexTable[nibble], 0, 88);
    return static_cast<int16_t>(predictor);
  }
};

}  // namespace

std::unique_ptr<ImaAdpcmDecoder> ImaAdpcmDecoder::Create(const WaveFormat& format) {
  const uint32_t channels = format.channels;
  if (format.formatTag != kWaveFormatImaAdpcm || format.bitsPerSample != 4 || channels < 1 || channels > 2) {
    return nullptr;
  }
  const uint32_t header = 4 * channels;
  // The data after the headers comes in groups of 4 bytes per channel.
  if (format.blockAlign <= header || (format.blockAlign - header) % header != 0) return nullptr;
  // Two samples per data byte, plus the one in the header: a mono block of 256 bytes holds 252 * 2
  // + 1 = 505 frames.
  uint32_t frames = (format.blockAlign - header) * 2 / channels + 1;
  if (format.extra.size() >= 2) {
    Qel::ByteReader reader(format.extra.data(), format.extra.size());
    uint32_t stated = reader.U16();
    // A block never holds more than its bytes can carry.
    if (stated == 0 || stated > frames) return nullptr;
    frames = stated;
  }
  return std::unique_ptr<ImaAdpcmDecoder>(new ImaAdpcmDecoder(channels, format.blockAlign, frames));
}

bool ImaAdpcmDecoder::DecodeBlock(std::span<const uint8_t> block, int16_t* out) {
  if (block.size() != blockBytes_) return false;
  Qel::ByteReader reader(block);
  ImaState state[2];
  for (uint32_t c = 0; c < channels_; ++c) {
    state[c].predictor = reader.I16();
    // A stored index above 88 would read past the step table.
    state[c].index = std::min<int>(reader.U8(), 88);
    reader.U8();
    // The header's predictor is itself the first output frame, so the groups start at frame 1.
    out[c] = static_cast<int16_t>(state[c].predictor);
  }
  uint32_t frame = 1;
  while (frame < framesPerBlock_ && reader.Has(4 * channels_)) {
    for (uint32_t c = 0; c < channels_; ++c) {
      auto group = reader.Span(4);
      for (uint32_t i = 0; i < 8; ++i) {
        uint32_t f = frame + i;
        // Byte 0x21 yields nibble 1, then nibble 2.
        int nibble = (i & 1) ? (group[i / 2] >> 4) : (group[i / 2] & 0x0F);
        int16_t sample = state[c].Next(nibble);
        // The last group may run past the stated frame count; its extra samples are decoded but
        // not stored, which keeps writes inside the caller's buffer.
        if (f < framesPerBlock_) out[f * channels_ + c] = sample;
      }
    }
    frame += 8;
  }
  return reader.Ok();
}

}  // namespace Platform
