/*
 * Builds tone WAV files and lip-sync tracks in memory, each a small header followed by its samples
 * or codes, computed from the arguments alone so that equal arguments give equal bytes.
 */
#include "tools/datagen/SoundArt.h"

#include <cmath>

#include "base/ByteWriter.h"

namespace SoundArt {

std::vector<uint8_t> Tone(int ms, int hz, int sampleRate, int channels) {
  // The product is taken in 64 bits: at 22050 Hz an int would overflow from 97392 ms on.
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(sampleRate) * ms / 1000);
  const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
  const uint32_t dataBytes = frames * blockAlign;
  Qel::ByteWriter out;
  out.Bytes("RIFF", 4);
  // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data header, then
  // the samples.
  out.U32(36 + dataBytes);
  out.Bytes("WAVE", 4);
  out.Bytes("fmt ", 4);
  out.U32(16);
  out.U16(1);
  out.U16(static_cast<uint16_t>(channels));
  out.U32(static_cast<uint32_t>(sampleRate));
  out.U32(static_cast<uint32_t>(sampleRate) * blockAlign);
  out.U16(static_cast<uint16_t>(blockAlign));
  out.U16(16);
  out.Bytes("data", 4);
  out.U32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const auto value = static_cast<int16_t>(std::lround(8000.0 * std::sin(2.0 * 3.14159265358979 * hz * t)));
    for (int c = 0; c < channels; ++c) out.U16(static_cast<uint16_t>(value));
  }
  return out.Take();
}

std::vector<uint8_t> LipSyncTrack(int count, float msPerCode) {
  Qel::ByteWriter out;
  out.U32(0xF0000002u);
  out.U32(static_cast<uint32_t>(count));
  out.F32(msPerCode);
  for (int i = 0; i < count; ++i) out.U8(static_cast<uint8_t>(i % 31));
  return out.Take();
}

}  // namespace SoundArt
