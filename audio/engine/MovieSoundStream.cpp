/*
 * Feeds decoded 16-bit samples into a looping sound buffer used as a ring. writePos_ is where the
 * next samples go, lastPlay_ the play cursor when last read, and queued_ the bytes written but not
 * yet played. Room and Write call Sync first, which lowers queued_ by what the cursor has passed.
 * Open must succeed before the rest has any effect, and it leaves the stream paused until
 * Pause(false).
 */
#include "audio/engine/MovieSoundStream.h"

#include <algorithm>
#include <cstring>

namespace Qel {

MovieSoundStream::MovieSoundStream(std::shared_ptr<Platform::SoundDevice> device) : device_(std::move(device)) {}

MovieSoundStream::~MovieSoundStream() { Close(); }

bool MovieSoundStream::Open(int sampleRate, int channels) {
  Close();
  if (!device_ || sampleRate < 1000 || sampleRate > 192000 || channels < 1 || channels > 2) return false;
  Platform::SoundBufferDesc desc;
  desc.flags = Platform::kBufferCtrlVolume | Platform::kBufferGlobalFocus | Platform::kBufferGetCurrentPosition2;
  desc.format = Platform::WaveFormat::Pcm(static_cast<uint16_t>(channels), static_cast<uint32_t>(sampleRate), 16);
  // One second of sound: stereo at 44100 Hz gives 44100 * 4 = 176400 bytes.
  desc.bufferBytes = desc.format.avgBytesPerSec;
  std::shared_ptr<Platform::SoundBuffer> buffer;
  if (Platform::Failed(device_->CreateSoundBuffer(desc, buffer)) || !buffer) return false;
  buffer_ = std::move(buffer);
  size_ = desc.bufferBytes;
  blockAlign_ = desc.format.blockAlign;
  writePos_ = 0;
  lastPlay_ = 0;
  queued_ = 0;
  Silence(0, size_);
  paused_ = true;
  return true;
}

void MovieSoundStream::Silence(uint32_t offset, uint32_t bytes) {
  if (!buffer_ || bytes == 0) return;
  Platform::SoundBuffer::Locked locked;
  if (Platform::Failed(buffer_->Lock(offset % size_, bytes, locked))) return;
  std::fill(locked.first.begin(), locked.first.end(), uint8_t{0});
  std::fill(locked.second.begin(), locked.second.end(), uint8_t{0});
  buffer_->Unlock(locked);
}

void MovieSoundStream::Sync() {
  if (!buffer_) return;
  uint32_t play = 0;
  if (Platform::Failed(buffer_->GetCurrentPosition(&play, nullptr))) return;
  // Adding size_ first keeps the unsigned difference right when the cursor wraps: with size_ 1000,
  // lastPlay_ 900 and play 100, 200 bytes have played.
  const uint32_t advanced = (play + size_ - lastPlay_) % size_;
  lastPlay_ = play;
  if (advanced < queued_) {
    queued_ -= advanced;
    return;
  }
  // Everything written has played: the next samples go right after the
  // cursor, and what lies ahead is silence.
  queued_ = 0;
  // Writing resumes 64 frames past the cursor, wrapped and then rounded down to a whole frame so
  // that the channels stay aligned.
  writePos_ = (play + blockAlign_ * 64) % size_;
  writePos_ -= writePos_ % blockAlign_;
  Silence(play, size_);
}

size_t MovieSoundStream::Room() {
  if (!buffer_) return 0;
  Sync();
  // A quarter second of room is always kept free for the silence after the
  // samples.
  const uint32_t limit = size_ - size_ / 4;
  // Counted in whole frames: in a 176400-byte stereo buffer the limit is 132300 bytes, so with
  // 100000 queued there is room for 32300 / 4 = 8075.
  return queued_ >= limit ? 0 : (limit - queued_) / blockAlign_;
}

void MovieSoundStream::Write(std::span<const int16_t> samples) {
  if (!buffer_ || samples.empty()) return;
  Sync();
  uint32_t bytes = static_cast<uint32_t>(std::min<size_t>(samples.size_bytes(), size_ - queued_));
  bytes -= bytes % blockAlign_;
  if (bytes == 0) return;
  Platform::SoundBuffer::Locked locked;
  if (Platform::Failed(buffer_->Lock(writePos_, bytes, locked))) return;
  const auto* from = reinterpret_cast<const uint8_t*>(samples.data());
  if (!locked.first.empty()) std::memcpy(locked.first.data(), from, locked.first.size());
  // The second part is filled when the locked range wraps past the buffer's end; it continues the
  // samples where the first part stopped.
  if (!locked.second.empty()) std::memcpy(locked.second.data(), from + locked.first.size(), locked.second.size());
  buffer_->Unlock(locked);
  writePos_ = (writePos_ + bytes) % size_;
  queued_ += bytes;
  // Should the movie fall behind, the cursor runs into silence.
  Silence(writePos_, std::min(size_ - queued_, size_ / 4));
}

void MovieSoundStream::Pause(bool paused) {
  if (!buffer_ || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    buffer_->Stop();
  } else {
    buffer_->Play(true);
  }
}

void MovieSoundStream::Close() {
  if (!buffer_) return;
  buffer_->Stop();
  buffer_.reset();
  size_ = 0;
  queued_ = 0;
}

}  // namespace Qel
