#pragma once
// Mu-law and A-law: one byte per sample, expanded to 16 bits.

#include <memory>

#include "platform/sound/WaveDecoder.h"
#include "platform/sound/WaveFormat.h"

namespace Platform {

class G711Decoder : public WaveDecoder {
 public:
  static std::unique_ptr<G711Decoder> Create(const WaveFormat& format);

  static int16_t ExpandMuLaw(uint8_t value);
  static int16_t ExpandALaw(uint8_t value);

  // A block is a run of frames, so that conversion works on sizeable pieces.
  uint32_t BlockBytes() const override { return channels_ * kFramesPerBlock; }
  uint32_t FramesPerBlock() const override { return kFramesPerBlock; }
  bool DecodeBlock(std::span<const uint8_t> block, int16_t* out) override;

 private:
  static constexpr uint32_t kFramesPerBlock = 1;
  G711Decoder(uint32_t channels, bool muLaw);

  uint32_t channels_;
  int16_t table_[256];
};

}  // namespace Platform
