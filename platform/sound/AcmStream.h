#pragma once
// Conversion of compressed wave data (IMA ADPCM, Microsoft ADPCM, mu-law, A-law)
// to 16-bit PCM, shaped like an audio compression manager stream: suggest a
// PCM format, open, size estimates in both directions, convert whole blocks.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/sound/WaveFormat.h"

namespace Platform {

class WaveDecoder;

// Result codes of conversions (the multimedia system's values).
inline constexpr uint32_t kMmNoError = 0;
inline constexpr uint32_t kMmSysErrInvalParam = 11;
inline constexpr uint32_t kAcmErrNotPossible = 512;

class AcmStream {
 public:
  struct Converted {
    uint32_t sourceUsed = 0;
    uint32_t destProduced = 0;
  };

  AcmStream();
  ~AcmStream();
  AcmStream(AcmStream&&) noexcept;
  AcmStream& operator=(AcmStream&&) noexcept;

  // The 16-bit PCM format with the source's channels and rate, when the source
  // is a format this layer converts.
  static std::optional<WaveFormat> SuggestPcm(const WaveFormat& source);

  // kMmNoError, or kAcmErrNotPossible when the pair cannot be converted.
  uint32_t Open(const WaveFormat& source, const WaveFormat& target);
  void Close();
  bool IsOpen() const { return decoder_ != nullptr; }

  uint32_t SourceBlockBytes() const;
  uint32_t DestBlockBytes() const;
  // PCM bytes from the whole blocks of `sourceBytes`.
  uint32_t DestSizeFor(uint32_t sourceBytes) const;
  // Source bytes (whole blocks) that yield at least `destBytes`.
  uint32_t SourceSizeFor(uint32_t destBytes) const;

  // Converts as many whole blocks of `source` as fit into `dest`. False when a
  // block is malformed (what was converted before it is reported).
  bool Convert(std::span<const uint8_t> source, std::span<uint8_t> dest, Converted& result);

 private:
  std::unique_ptr<WaveDecoder> decoder_;
  uint32_t channels_ = 0;
  std::vector<int16_t> scratch_;
};

}  // namespace Platform
