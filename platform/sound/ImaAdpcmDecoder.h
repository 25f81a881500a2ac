#pragma once
// IMA ADPCM as stored in WAV files: per block and channel a 4-byte header (first
// sample, step index), then groups of 4 bytes per channel, low nibble first.

#include <memory>

#include "platform/sound/WaveDecoder.h"
#include "platform/sound/WaveFormat.h"

namespace Platform {

class ImaAdpcmDecoder : public WaveDecoder {
 public:
  // Null when the format cannot be IMA ADPCM data.
  static std::unique_ptr<ImaAdpcmDecoder> Create(const WaveFormat& format);

  uint32_t BlockBytes() const override { return blockBytes_; }
  uint32_t FramesPerBlock() const override { return framesPerBlock_; }
  bool DecodeBlock(std::span<const uint8_t> block, int16_t* out) override;

 private:
  ImaAdpcmDecoder(uint32_t channels, uint32_t blockBytes, uint32_t framesPerBlock)
      : channels_(channels), blockBytes_(blockBytes), framesPerBlock_(framesPerBlock) {}

  uint32_t channels_;
  uint32_t blockBytes_;
  uint32_t framesPerBlock_;
};

}  // namespace Platform
