/*
 * Turns Ogg Vorbis data into 16-bit PCM by giving vorbisfile callbacks over a library stream or a
 * block of memory. The loader itself is the callbacks' data source, so stream_ or the memory
 * fields must be set before vorbisfile opens. Both ways of opening end in TakeFormat, which fixes
 * the format and the length that GetSize reports. Read then decodes until eof_ is set, Rewind
 * starts over, and Close empties the object for its next use from the pool.
 */
#include "audio/streams/Vorbis.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"

namespace Audio {

struct Vorbis::Callbacks {
  static size_t StreamRead(void* buffer, size_t size, size_t items, void* self) {
    auto* loader = static_cast<Vorbis*>(self);
    if (size == 0 || items == 0 || !loader->stream_) return 0;
    size_t count = size * items;
    uint32_t wanted = count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
    uint32_t read = 0;
    // A failed read gives no items, just as the end of the data does.
    if (loader->stream_->Read(buffer, wanted, &read) != kSOk) return 0;
    return read / size;
  }
  static int StreamSeek(void* self, ogg_int64_t offset, int whence) {
    auto* loader = static_cast<Vorbis*>(self);
    if (!loader->stream_) return -1;
    uint32_t origin = whence == SEEK_CUR   ? IAudioStream::kSeekCur
                      : whence == SEEK_END ? IAudioStream::kSeekEnd
                                           : IAudioStream::kSeekSet;
    return loader->stream_->Seek(offset, origin, nullptr) == kSOk ? 0 : -1;
  }
  static int StreamClose(void* self) {
    static_cast<Vorbis*>(self)->stream_.reset();
    return 0;
  }
  static long StreamTell(void* self) {
    auto* loader = static_cast<Vorbis*>(self);
    uint64_t position = 0;
    // The stream has no call for its position, so a seek by 0 from the current place asks for it.
    if (!loader->stream_ || loader->stream_->Seek(0, IAudioStream::kSeekCur, &position) != kSOk) return -1;
    return static_cast<long>(position);
  }

  static size_t MemoryRead(void* buffer, size_t size, size_t items, void* self) {
    auto* loader = static_cast<Vorbis*>(self);
    if (size == 0 || items == 0) return 0;
    size_t left = loader->memorySize_ - loader->memoryCursor_;
    size_t n = std::min(size * items, left);
    // Whole items only: with size 4, 10 items wanted and 30 bytes left, n falls from 30 to 28 and
    // 7 items are returned.
    n -= n % size;
    if (n) std::memcpy(buffer, loader->memory_ + loader->memoryCursor_, n);
    loader->memoryCursor_ += static_cast<uint32_t>(n);
    return n / size;
  }
  static int MemorySeek(void* self, ogg_int64_t offset, int whence) {
    auto* loader = static_cast<Vorbis*>(self);
    int64_t base = whence == SEEK_CUR ? loader->memoryCursor_ : whence == SEEK_END ? loader->memorySize_ : 0;
    // The cursor is kept within 0 and memorySize_, so the subtraction in MemoryRead cannot wrap.
    int64_t target = base + offset;
    // Outside the data: the nearer end, reported as a failure.
    if (target < 0) {
      loader->memoryCursor_ = 0;
      return -1;
    }
    if (target > static_cast<int64_t>(loader->memorySize_)) {
      loader->memoryCursor_ = loader->memorySize_;
      return -1;
    }
    loader->memoryCursor_ = static_cast<uint32_t>(target);
    return 0;
  }
  static int MemoryClose(void*) { return 0; }
  static long MemoryTell(void* self) { return static_cast<long>(static_cast<Vorbis*>(self)->memoryCursor_); }
};

ObjectPool<Vorbis>& Vorbis::Pool() {
  static ObjectPool<Vorbis> pool;
  return pool;
}

LoaderPtr Vorbis::Create() { return LoaderPtr(Pool().Take()); }

Vorbis::Vorbis() : file_(std::make_unique<OggVorbis_File>()) {}

Vorbis::~Vorbis() { Close(); }

void Vorbis::Release() {
  Close();
  Pool().Return(this);
}

bool Vorbis::Open(const std::string& path) {
  // An open loader must be closed first; opening does not replace the source.
  if (open_) return false;
  if (!AudioContext::Instance().CreateStream(stream_)) return false;
  if (stream_->Open(path) != kSOk) {
    stream_.reset();
    return false;
  }
  ov_callbacks callbacks{&Callbacks::StreamRead, &Callbacks::StreamSeek, &Callbacks::StreamClose,
                         &Callbacks::StreamTell};
  // The structure is reused from one file to the next, so nothing of the last one may remain.
  std::memset(file_.get(), 0, sizeof(OggVorbis_File));
  if (ov_open_callbacks(this, file_.get(), nullptr, 0, callbacks) != 0) {
    // A failed open leaves the source to its owner.
    stream_.reset();
    return false;
  }
  // Set before TakeFormat, because Close does nothing on a loader that is not open and would leave
  // the decoder uncleared.
  open_ = true;
  if (!TakeFormat()) {
    Close();
    return false;
  }
  return true;
}

bool Vorbis::OpenMemory(const void* data, uint32_t size) {
  if (open_ || !data) return false;
  memory_ = static_cast<const uint8_t*>(data);
  memorySize_ = size;
  memoryCursor_ = 0;
  ov_callbacks callbacks{&Callbacks::MemoryRead, &Callbacks::MemorySeek, &Callbacks::MemoryClose,
                         &Callbacks::MemoryTell};
  std::memset(file_.get(), 0, sizeof(OggVorbis_File));
  if (ov_open_callbacks(this, file_.get(), nullptr, 0, callbacks) != 0) {
    memory_ = nullptr;
    memorySize_ = memoryCursor_ = 0;
    return false;
  }
  open_ = true;
  if (!TakeFormat()) {
    Close();
    return false;
  }
  return true;
}

bool Vorbis::TakeFormat() {
  vorbis_info* info = ov_info(file_.get(), 0);
  if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1) return false;
  totalSamples_ = ov_pcm_total(file_.get(), 0);
  // A negative total is an error code; the length then counts as 0 and decoding can still go on.
  if (totalSamples_ < 0) totalSamples_ = 0;
  format_ = Platform::WaveFormat::Pcm(static_cast<uint16_t>(info->channels), static_cast<uint32_t>(info->rate), 16);
  eof_ = false;
  return true;
}

uint32_t Vorbis::GetSize() {
  if (!open_) return 0;
  // Computed in 64 bits and capped: 44100 stereo samples give 16 * 2 * 44100 / 8 = 176400 bytes.
  uint64_t size =
      static_cast<uint64_t>(format_.bitsPerSample) * format_.channels * static_cast<uint64_t>(totalSamples_) / 8;
  return size > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(size);
}

bool Vorbis::Read(void* buffer, uint32_t length, uint32_t& read) {
  read = 0;
  if (!open_ || !buffer) return false;
  auto* out = static_cast<char*>(buffer);
  // Whole sample frames only: the decoder refuses room for less than one.
  length -= length % format_.blockAlign;
  int holes = 0;
  while (read < length && !eof_) {
    int stream = 0;
    // The limit of 1 MiB a call keeps the count within int. The decoder often returns less than
    // asked for, hence the loop.
    int wanted = static_cast<int>(std::min<uint32_t>(length - read, 1u << 20));
    // The arguments after the size ask for little-endian, two-byte, signed samples.
    long got = ov_read(file_.get(), out + read, wanted, 0, 2, 1, &stream);
    // Counted anew in each Read: 15 gaps are passed over, and the sixteenth falls through to the
    // error below.
    if (got == OV_HOLE && ++holes < 16) continue;  // a gap in damaged data: play on after it
    if (got < 0) return LogError("Error in vorbis data stream!");
    // A later logical stream may have another format than format_, so playing ends there and the
    // bytes just decoded are not counted in read.
    if (got == 0 || stream != 0) {
      eof_ = true;
      break;
    }
    read += static_cast<uint32_t>(got);
  }
  return true;
}

bool Vorbis::Rewind() {
  if (!open_) return false;
  // Read does not decode while eof_ is set, so it must be cleared to play again.
  eof_ = false;
  return ov_pcm_seek(file_.get(), 0) == 0;
}

bool Vorbis::Close() {
  // Makes a second Close harmless, as when Release or the destructor follows an explicit one.
  if (!open_) return false;
  ov_clear(file_.get());  // releases the stream through the close callback
  stream_.reset();
  open_ = false;
  format_ = {};
  totalSamples_ = 0;
  eof_ = false;
  memory_ = nullptr;
  memorySize_ = memoryCursor_ = 0;
  return true;
}

}  // namespace Audio
