/*
 * Lets a RIFF reader take its bytes from an audio stream, which is held by reference and must
 * outlive this object.
 */
#include "audio/streams/StreamRiffSource.h"

#include <limits>

namespace Audio {

StreamRiffSource::StreamRiffSource(IAudioStream& stream) : stream_(stream) {
  AudioStreamStat stat;
  // Asked once; size_ stays -1 if the stream cannot tell.
  if (stream_.Stat(&stat, IAudioStream::kStatNoName) == kSOk) size_ = static_cast<int64_t>(stat.size);
}

int64_t StreamRiffSource::Read(void* buffer, size_t count) {
  // A larger count is cut to what 32 bits hold, so the result may be short.
  uint32_t wanted = count > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                                 : static_cast<uint32_t>(count);
  uint32_t read = 0;
  if (stream_.Read(buffer, wanted, &read) != kSOk) return -1;
  return read;
}

bool StreamRiffSource::Seek(uint64_t position) {
  return stream_.Seek(static_cast<int64_t>(position), IAudioStream::kSeekSet, nullptr) == kSOk;
}

}  // namespace Audio
