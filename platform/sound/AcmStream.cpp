/*
 * Wraps a block decoder chosen by format tag behind a stream that turns compressed bytes into
 * 16-bit PCM bytes. Open must succeed first: it creates the decoder and sizes the scratch buffer
 * for one decoded block. Convert then decodes block by block into that buffer and writes the
 * samples out as bytes. The size estimates count in the same whole blocks.
 */
#include "platform/sound/AcmStream.h"

#include <cstring>

#include "platform/sound/G711Decoder.h"
#include "platform/sound/ImaAdpcmDecoder.h"
#include "platform/sound/MsAdpcmDecoder.h"

namespace Platform {

namespace {

std::unique_ptr<WaveDecoder> MakeDecoder(const WaveFormat& source) {
  switch (source.formatTag) {
    case kWaveFormatImaAdpcm:
      return ImaAdpcmDecoder::Create(source);
    case kWaveFormatMsAdpcm:
      return MsAdpcmDecoder::Create(source);
    case kWaveFormatMuLaw:
    case kWaveFormatALaw:
      return G711Decoder::Create(source);
    default:
      return nullptr;
  }
}

}  // namespace

AcmStream::AcmStream() = default;
AcmStream::~AcmStream() = default;
AcmStream::AcmStream(AcmStream&&) noexcept = default;
AcmStream& AcmStream::operator=(AcmStream&&) noexcept = default;

std::optional<WaveFormat> AcmStream::SuggestPcm(const WaveFormat& source) {
  // Creating a decoder and dropping it again is the test of whether the format's details, not just
  // its tag, are usable.
  if (!MakeDecoder(source)) return std::nullopt;
  if (source.samplesPerSec < 1) return std::nullopt;
  return WaveFormat::Pcm(source.channels, source.samplesPerSec, 16);
}

uint32_t AcmStream::Open(const WaveFormat& source, const WaveFormat& target) {
  Close();
  auto suggested = SuggestPcm(source);
  // Only the suggested format is accepted, so a stream never changes the rate or the channel
  // count.
  if (!suggested || !(*suggested == target)) return kAcmErrNotPossible;
  decoder_ = MakeDecoder(source);
  if (!decoder_) return kAcmErrNotPossible;
  channels_ = source.channels;
  scratch_.resize(static_cast<size_t>(decoder_->FramesPerBlock()) * channels_);
  return kMmNoError;
}

void AcmStream::Close() {
  decoder_.reset();
  channels_ = 0;
  scratch_.clear();
}

uint32_t AcmStream::SourceBlockBytes() const { return decoder_ ? decoder_->BlockBytes() : 0; }

uint32_t AcmStream::DestBlockBytes() const { return decoder_ ? decoder_->FramesPerBlock() * channels_ * 2 : 0; }

uint32_t AcmStream::DestSizeFor(uint32_t sourceBytes) const {
  if (!decoder_) return 0;
  // A trailing part of a block counts for nothing: with blocks of 256 bytes that give 1010, 1000
  // source bytes make 3 blocks and 3030 bytes. The product is formed in 64 bits and capped at the
  // 32-bit maximum.
  uint64_t size = static_cast<uint64_t>(sourceBytes / SourceBlockBytes()) * DestBlockBytes();
  return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

uint32_t AcmStream::SourceSizeFor(uint32_t destBytes) const {
  if (!decoder_) return 0;
  // Rounds up to whole blocks: with the same sizes, 3031 wanted bytes need 4 blocks, or 1024
  // source bytes.
  uint64_t blocks = (static_cast<uint64_t>(destBytes) + DestBlockBytes() - 1) / DestBlockBytes();
  uint64_t size = blocks * SourceBlockBytes();
  return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

bool AcmStream::Convert(std::span<const uint8_t> source, std::span<uint8_t> dest, Converted& result) {
  result = {};
  if (!decoder_) return false;
  const uint32_t blockBytes = SourceBlockBytes();
  const uint32_t outBytes = DestBlockBytes();
  // Both counters grow only by blocks that fit, so the subtractions cannot wrap. Leftover source
  // bytes stay unused, and the caller learns from sourceUsed where to continue.
  while (source.size() - result.sourceUsed >= blockBytes && dest.size() - result.destProduced >= outBytes) {
    if (!decoder_->DecodeBlock(source.subspan(result.sourceUsed, blockBytes), scratch_.data())) return false;
    // Samples leave in little-endian order whatever the host.
    uint8_t* out = dest.data() + result.destProduced;
    for (size_t i = 0; i < scratch_.size(); ++i) {
      auto v = static_cast<uint16_t>(scratch_[i]);
      out[2 * i] = static_cast<uint8_t>(v & 0xFF);
      out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    result.sourceUsed += blockBytes;
    result.destProduced += outBytes;
  }
  return true;
}

}  // namespace Platform
