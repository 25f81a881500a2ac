#pragma once
// Microsoft ADPCM: per block and channel a predictor choice, a delta and two
// starting samples, then 4-bit codes, high nibble first. The predictor
// coefficient pairs come from the format's extra bytes.

#include <memory>
#include <vector>

#include "platform/sound/WaveDecoder.h"
#include "platform/sound/WaveFormat.h"

namespace Platform {

class MsAdpcmDecoder : public WaveDecoder {
 public:
  // Null when the format (block size, coefficient table) is not consistent.
  static std::unique_ptr<MsAdpcmDecoder> Create(const WaveFormat& format);

  uint32_t BlockBytes() const override { return blockBytes_; }
  uint32_t FramesPerBlock() const override { return framesPerBlock_; }
  bool DecodeBlock(std::span<const uint8_t> block, int16_t* out) override;

 private:
  MsAdpcmDecoder() = default;

  uint32_t channels_ = 0;
  uint32_t blockBytes_ = 0;
  uint32_t framesPerBlock_ = 0;
  std::vector<int> coef1_;
  std::vector<int> coef2_;
};

}  // namespace Platform
