#pragma once
// Turns whole blocks of compressed wave data into interleaved 16-bit samples.

#include <cstdint>
#include <span>

namespace Platform {

class WaveDecoder {
 public:
  virtual ~WaveDecoder() = default;
  // Source bytes of one block.
  virtual uint32_t BlockBytes() const = 0;
  // Sample frames that one block decodes to.
  virtual uint32_t FramesPerBlock() const = 0;
  // Decodes one block into FramesPerBlock() x channels samples; false when the
  // block is malformed.
  virtual bool DecodeBlock(std::span<const uint8_t> block, int16_t* out) = 0;
};

}  // namespace Platform
