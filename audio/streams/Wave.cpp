/*
 * Reads WAV data from a file or from memory and delivers PCM, converting other formats through an
 * ACM stream on the way. Both ways of opening build a source and meet in OpenSource, which parses
 * the header, rewinds to the data chunk and works out the PCM length. After that dataLeft_ counts
 * the source bytes still to be read, and Read either copies them out directly or goes through
 * ReadConverted. A failure while opening closes everything again, so the object can be reused.
 */
#include "audio/streams/Wave.h"

#include <algorithm>
#include <cstring>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/streams/StreamRiffSource.h"
#include "base/ByteReader.h"
#include "platform/sound/MemoryRiffSource.h"

namespace Audio {

namespace {

using Platform::RiffReader;

}  // namespace

ObjectPool<Wave>& Wave::Pool() {
  static ObjectPool<Wave> pool;
  return pool;
}

LoaderPtr Wave::Create() { return LoaderPtr(Pool().Take()); }

Wave::~Wave() { Close(); }

void Wave::Release() {
  Close();
  Pool().Return(this);
}

bool Wave::Open(const std::string& path) {
  // Opening again replaces the current sound.
  if (open_) Close();
  if (!AudioContext::Instance().CreateStream(stream_)) return false;
  if (stream_->Open(path) != kSOk) {
    stream_.reset();
    return false;
  }
  // The source refers to the stream, so stream_ must stay alive as long as source_ does.
  source_ = std::make_unique<StreamRiffSource>(*stream_);
  return OpenSource();
}

bool Wave::OpenMemory(const void* data, uint32_t size) {
  if (open_) Close();
  if (!data) return false;
  source_ =
      std::make_unique<Platform::MemoryRiffSource>(std::span<const uint8_t>(static_cast<const uint8_t*>(data), size));
  return OpenSource();
}

bool Wave::OpenSource() {
  riff_ = std::make_unique<RiffReader>(*source_);
  if (!ParseHeader()) {
    Log("Wave Error: ReadMMIO");
    Close();
    return false;
  }
  // Rewind refuses to work on a loader that is not open, so this comes first.
  open_ = true;
  if (!Rewind()) {
    Log("Wave Error: Reset");
    Close();
    return false;
  }
  // Taken now, while dataLeft_ still covers the whole data chunk; reading makes it shrink. Rewind
  // has capped it at 32 bits, so the casts lose nothing.
  pcmSize_ = converting_ ? acm_.DestSizeFor(static_cast<uint32_t>(dataLeft_)) : static_cast<uint32_t>(dataLeft_);
  return true;
}

bool Wave::ParseHeader() {
  converting_ = false;
  acm_.Close();
  sourceFormat_ = {};
  if (!riff_->Seek(0)) return false;
  if (!riff_->Descend(riffChunk_)) return LogError("Wave Error: mmioDescend");
  if (riffChunk_.id != RiffReader::Code("RIFF") || riffChunk_.formType != RiffReader::Code("WAVE")) {
    return LogError("Wave Error: mmioFOURCC");
  }
  RiffReader::Chunk fmt;
  if (!riff_->Find(fmt, RiffReader::Code("fmt "), riffChunk_)) return LogError("Wave Error: mmioDescend");
  if (fmt.size < 16) return LogError("Wave Error: sizeof(PCMWAVEFORMAT)");
  uint8_t header[16];
  // The fields are decoded one by one from these 16 bytes, in file order, rather than laid over a
  // structure.
  if (fmt.available < 16 || riff_->Read(header, 16) != 16) return LogError("Wave Error: mmioRead");
  Qel::ByteReader reader(header, sizeof header);
  sourceFormat_.formatTag = reader.U16();
  sourceFormat_.channels = reader.U16();
  sourceFormat_.samplesPerSec = reader.U32();
  sourceFormat_.avgBytesPerSec = reader.U32();
  sourceFormat_.blockAlign = reader.U16();
  sourceFormat_.bitsPerSample = reader.U16();
  if (sourceFormat_.IsPcm()) {
    const auto& f = sourceFormat_;
    // Zero channels or bits would give an empty block, and Rewind divides by the block size.
    if (f.channels == 0 || f.bitsPerSample == 0 || f.bitsPerSample % 8 != 0 || f.samplesPerSec == 0) {
      return LogError("Wave Error: unsupported PCM format");
    }
    // The sizes of a frame and of a second follow from the rest; files that
    // state them wrongly still play.
    format_ = Platform::WaveFormat::Pcm(f.channels, f.samplesPerSec, f.bitsPerSample);
  } else {
    uint16_t extraSize = 0;
    // 16 bytes of fixed fields and 2 of length make 18; a shorter chunk has no extra bytes, and
    // extraSize stays 0.
    if (fmt.available >= 18) {
      uint8_t sizeBytes[2];
      if (riff_->Read(sizeBytes, 2) != 2) return LogError("Wave Error: mmioRead");
      extraSize = static_cast<uint16_t>(sizeBytes[0] | (sizeBytes[1] << 8));
    }
    // The extra bytes must lie inside the chunk.
    if (extraSize > 0) {
      // With 32 extra bytes the chunk must hold at least 18 + 32 = 50.
      if (fmt.available < 18u + extraSize) return LogError("Wave Error: mmioRead");
      sourceFormat_.extra.resize(extraSize);
      if (riff_->Read(sourceFormat_.extra.data(), extraSize) != extraSize) return LogError("Wave Error: mmioRead");
    }
    auto suggested = Platform::AcmStream::SuggestPcm(sourceFormat_);
    if (!suggested) return LogError("Could not suggest PCM format to convert to");
    if (acm_.Open(sourceFormat_, *suggested) != Platform::kMmNoError) {
      return LogError("Could not open format conversion stream");
    }
    // From here format_ describes what Read delivers, and sourceFormat_ what the file holds.
    format_ = *suggested;
    converting_ = true;
  }
  if (!riff_->Ascend(fmt)) return LogError("Wave Error: mmioAscend");
  return true;
}

bool Wave::Rewind() {
  if (!open_) return false;
  eof_ = false;
  // Skips the four bytes of the form type, to the first chunk inside the RIFF chunk.
  if (!riff_->Seek(riffChunk_.dataOffset + 4)) return LogError("Wave Error: mmioSeek");
  if (!riff_->Find(dataChunk_, RiffReader::Code("data"), riffChunk_)) return LogError("Wave Error: mmioDescend");
  // Only the bytes the file really holds, in whole blocks.
  const uint32_t block = converting_ ? acm_.SourceBlockBytes() : format_.blockAlign;
  dataLeft_ = std::min<uint64_t>(dataChunk_.available, UINT32_MAX);
  // With 4-byte blocks, 1003 bytes become 1000 and the odd tail is never read.
  dataLeft_ -= dataLeft_ % block;
  // Converted bytes left over from before the rewind must not be played.
  convRead_ = convEnd_ = 0;
  // An empty data chunk is no error; the sound is simply at its end already.
  if (dataLeft_ == 0) eof_ = true;
  return true;
}

bool Wave::Read(void* buffer, uint32_t length, uint32_t& read) {
  read = 0;
  if (!open_ || !buffer) return false;
  if (converting_) return ReadConverted(static_cast<uint8_t*>(buffer), length, read);
  uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(length, dataLeft_));
  if (wanted > 0) {
    int64_t got = riff_->Read(buffer, wanted);
    if (got < 0) return LogError("Wave Error: mmioAdvance");
    read = static_cast<uint32_t>(got);
    // A file that ends early ends its data there.
    dataLeft_ = static_cast<uint32_t>(got) < wanted ? 0 : dataLeft_ - wanted;
  }
  if (dataLeft_ == 0) eof_ = true;
  return true;
}

// Alternates between handing out converted bytes and refilling convBuffer_ from the source until
// the request is met or the data ends. What a request does not use stays between convRead_ and
// convEnd_ for the next call.
bool Wave::ReadConverted(uint8_t* out, uint32_t length, uint32_t& read) {
  constexpr uint32_t kSlack = 2048;
  while (read < length) {
    if (convRead_ < convEnd_) {
      size_t n = std::min<size_t>(length - read, convEnd_ - convRead_);
      std::memcpy(out + read, convBuffer_.data() + convRead_, n);
      convRead_ += n;
      read += static_cast<uint32_t>(n);
      continue;
    }
    if (dataLeft_ == 0) break;
    // Source for what is still wanted plus some slack, in whole blocks.
    uint64_t want = acm_.SourceSizeFor(length - read + kSlack);
    want = std::min<uint64_t>(want, dataLeft_);
    // Without a source size to read, the loop would make no progress, so the data ends here.
    if (want == 0) {
      dataLeft_ = 0;
      break;
    }
    if (sourceBuffer_.size() < want) sourceBuffer_.resize(want);
    int64_t got = riff_->Read(sourceBuffer_.data(), static_cast<size_t>(want));
    if (got < 0) return LogError("Wave Error: mmioAdvance");
    // The converter gets whole blocks only: with 512-byte blocks, 1300 bytes read give 1024 to
    // convert.
    uint32_t usable = static_cast<uint32_t>(got) - static_cast<uint32_t>(got) % acm_.SourceBlockBytes();
    dataLeft_ = static_cast<uint64_t>(got) < want ? 0 : dataLeft_ - want;
    // dataLeft_ has already gone down, so going round again cannot loop forever.
    if (usable == 0) continue;
    uint32_t produced = acm_.DestSizeFor(usable);
    if (convBuffer_.size() < produced) convBuffer_.resize(produced);
    Platform::AcmStream::Converted converted;
    if (!acm_.Convert(std::span<const uint8_t>(sourceBuffer_.data(), usable),
                      std::span<uint8_t>(convBuffer_.data(), produced), converted)) {
      return LogError("Error converting non-PCM data to PCM format");
    }
    // Nothing is lost by starting over at 0, since a refill happens only once the earlier bytes
    // are used up.
    convRead_ = 0;
    convEnd_ = converted.destProduced;
  }
  // The end of the source is not yet the end of the sound: if 3000 bytes were converted and 1000
  // handed out, 2000 are still to come.
  if (dataLeft_ == 0 && convRead_ == convEnd_) eof_ = true;
  return true;
}

bool Wave::Close() {
  // Released from user to used: the reader works on the source, and the source may refer to the
  // stream.
  riff_.reset();
  source_.reset();
  stream_.reset();
  acm_.Close();
  converting_ = false;
  open_ = false;
  format_ = {};
  sourceFormat_ = {};
  riffChunk_ = {};
  dataChunk_ = {};
  dataLeft_ = 0;
  pcmSize_ = 0;
  eof_ = false;
  convRead_ = convEnd_ = 0;
  return true;
}

}  // namespace Audio
