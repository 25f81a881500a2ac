/*
 * Turns fixed-size blocks of 4-bit ADPCM codes into interleaved 16-bit samples. Create checks the
 * format and copies its coefficient pairs; DecodeBlock then builds fresh channel state from each
 * block's own header, so no state carries over between blocks. The caller's output must hold
 * FramesPerBlock times the channel count.
 */
#include "platform/sound/MsAdpcmDecoder.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace Platform {

namespace {

// Step multipliers in 256ths, indexed by the unsigned code: 230 shrinks the step, 768 triples it.
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};

struct MsState {
  int coef1 = 0;
  int coef2 = 0;
  int delta = 0;
  int sample1 = 0;
  int sample2 = 0;

  int16_t Next(int nibble) {
    int predicted = (sample1 * coef1 + sample2 * coef2) / 256;
    // Codes 8 to 15 stand for -8 to -1, but the table lookup below still needs the raw code.
    int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
    int value = std::clamp(predicted + signedNibble * delta, -32768, 32767);
    sample2 = sample1;
    sample1 = value;
    // The floor keeps the step from dying out: 230 * 16 / 256 gives 14, which is raised to 16.
    delta = std::max(16, kAdaptation[nibble] * delta / 256);
    return static_cast<int16_t>(value);
  }
};

}  // namespace

std::unique_ptr<MsAdpcmDecoder> MsAdpcmDecoder::Create(const WaveFormat& format) {
  const uint32_t channels = format.channels;
  if (format.formatTag != kWaveFormatMsAdpcm || format.bitsPerSample != 4 || channels < 1 || channels > 2) {
    return nullptr;
  }
  const uint32_t header = 7 * channels;
  if (format.blockAlign <= header) return nullptr;
  // Each byte holds two codes and the header supplies two frames: a mono block of 256 bytes gives
  // (256 - 7) * 2 + 2 = 500.
  uint32_t frames = (format.blockAlign - header) * 2 / channels + 2;
  Qel::ByteReader reader(format.extra.data(), format.extra.size());
  uint32_t stated = reader.U16();
  uint32_t coefficients = reader.U16();
  // The stated count may be below the block's capacity but not below 2, or the code count in
  // DecodeBlock would wrap.
  if (!reader.Ok() || stated < 2 || stated > frames || coefficients == 0 || coefficients > 256) return nullptr;
  std::unique_ptr<MsAdpcmDecoder> decoder(new MsAdpcmDecoder());
  for (uint32_t i = 0; i < coefficients; ++i) {
    decoder->coef1_.push_back(reader.I16());
    decoder->coef2_.push_back(reader.I16());
  }
  if (!reader.Ok()) return nullptr;
  decoder->channels_ = channels;
  decoder->blockBytes_ = format.blockAlign;
  decoder->framesPerBlock_ = stated;
  return decoder;
}

bool MsAdpcmDecoder::DecodeBlock(std::span<const uint8_t> block, int16_t* out) {
  if (block.size() != blockBytes_) return false;
  Qel::ByteReader reader(block);
  MsState state[2];
  for (uint32_t c = 0; c < channels_; ++c) {
    uint32_t predictor = reader.U8();
    if (predictor >= coef1_.size()) return false;
    state[c].coef1 = coef1_[predictor];
    state[c].coef2 = coef2_[predictor];
  }
  for (uint32_t c = 0; c < channels_; ++c) state[c].delta = reader.I16();
  for (uint32_t c = 0; c < channels_; ++c) state[c].sample1 = reader.I16();
  for (uint32_t c = 0; c < channels_; ++c) state[c].sample2 = reader.I16();
  if (!reader.Ok()) return false;
  for (uint32_t c = 0; c < channels_; ++c) {
    // sample2 is the older of the two starting samples, so it is the first frame.
    out[c] = static_cast<int16_t>(state[c].sample2);
    out[channels_ + c] = static_cast<int16_t>(state[c].sample1);
  }
  // Codes run through the frames, channel after channel, high nibble first.
  const uint32_t codes = (framesPerBlock_ - 2) * channels_;
  for (uint32_t i = 0; i < codes; i += 2) {
    uint8_t byte = reader.U8();
    // The second test drops the unused low nibble when the code count is odd.
    for (uint32_t k = 0; k < 2 && i + k < codes; ++k) {
      uint32_t code = i + k;
      int nibble = k == 0 ? (byte >> 4) : (byte & 0x0F);
      uint32_t c = code % channels_;
      out[2 * channels_ + code] = state[c].Next(nibble);
    }
  }
  return reader.Ok();
}

}  // namespace Platform
