/*
 * Holds the samples and playback state of one sound and adds it to a stereo float mix at the
 * output rate. Play registers the buffer with the device; MixLocked then works out step and gains,
 * runs the MixFrames variant for the sample format, and signals the notifications passed. The play
 * position is a frame number in the upper 32 bits and a fraction in the lower 32. A primary buffer
 * has no samples here and mostly forwards to the device or refuses. State is guarded by the
 * device's mutex, which methods ending in Locked expect to be held already.
 */
#include "platform/sound/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sound/SoundDevice.h"
#include "platform/sound/Spatializer.h"

namespace Platform {

namespace {

// Hundredths of a decibel of attenuation as a linear factor; the minimum is silence.
float Gain(int32_t hundredthsDb) {
  // The minimum is made exactly zero, where the formula would leave a faint signal.
  if (hundredthsDb <= SoundBuffer::kVolumeMin) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  // The divisor is 100 hundredths times 20 for amplitude: -600 gives 10^-0.3, about 0.5.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

// The derived fields must agree with the basic ones: 16-bit stereo at 22050 Hz needs blockAlign 4
// and avgBytesPerSec 88200.
bool IsPlayableFormat(const WaveFormat& f) {
  return f.formatTag == kWaveFormatPcm && (f.channels == 1 || f.channels == 2) &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
         f.samplesPerSec >= SoundBuffer::kFrequencyMin && f.samplesPerSec <= SoundBuffer::kFrequencyMax &&
         f.avgBytesPerSec == f.samplesPerSec * f.blockAlign;
}

// Brings both sample widths to the 16-bit scale. Unsigned 8-bit data is centred on 128, so 0
// becomes -32768 and 255 becomes 32512.
template <int Bits>
inline float SampleAt(const uint8_t* p) {
  if constexpr (Bits == 8) {
    return static_cast<float>((static_cast<int>(*p) - 128) * 256);
  } else {
    int16_t s;
    // Copied bytewise because the sample address need not be aligned for int16_t.
    std::memcpy(&s, p, sizeof s);
    return static_cast<float>(s);
  }
}

}  // namespace

// A secondary buffer is cut to whole frames: 1001 bytes at blockAlign 4 become 250 frames in 1000
// bytes. The format's blockAlign must not be zero, as it is the divisor.
SoundBuffer::SoundBuffer(std::shared_ptr<SoundDevice> device, const SoundBufferDesc& desc)
    : device_(std::move(device)), desc_(desc) {
  if (!IsPrimary()) {
    frameCount_ = desc.bufferBytes / desc.format.blockAlign;
    desc_.bufferBytes = frameCount_ * desc.format.blockAlign;
    uint8_t silence = desc.format.bitsPerSample == 8 ? 128 : 0;
    data_.assign(desc_.bufferBytes, silence);
    frequency_ = desc.format.samplesPerSec;
    is3D_ = (desc.flags & kBufferCtrl3D) != 0;
  }
}

SoundBuffer::~SoundBuffer() {
  // The device knows this buffer by raw pointer, so it must be forgotten under the lock before the
  // members go. The lock is released before device_ is destroyed, so the mutex still exists then.
  std::lock_guard lock(device_->mutex_);
  device_->StopPlayingLocked(this);
  if (is3D_) device_->Forget3DLocked(this);
}

SoundResult SoundBuffer::GetCaps(Caps& caps) const {
  std::lock_guard lock(device_->mutex_);
  caps.flags = (desc_.flags & ~kBufferLocHardware) | (IsPrimary() ? 0 : kBufferLocSoftware);
  caps.bufferBytes = desc_.bufferBytes;
  return kDsOk;
}

SoundResult SoundBuffer::GetFormat(WaveFormat& format) const {
  // The device is called without the mutex held; check whether OutputFormat takes it before moving
  // the lock up.
  if (IsPrimary()) {
    format = device_->OutputFormat();
    return kDsOk;
  }
  std::lock_guard lock(device_->mutex_);
  format = desc_.format;
  return kDsOk;
}

SoundResult SoundBuffer::SetFormat(const WaveFormat& format) {
  if (!IsPrimary()) return kDsErrInvalidCall;
  if (!IsPlayableFormat(format)) return kDsErrBadFormat;
  return device_->SetOutputFormat(format);
}

SoundResult SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary()) {
    if (play) *play = 0;
    if (write) *write = 0;
    return kDsOk;
  }
  // Bytes ahead of the play cursor have not been read by the mixer yet, so the
  // write cursor is the play cursor itself.
  uint32_t offset = static_cast<uint32_t>(position_ >> 32) * BlockAlign();
  if (play) *play = offset;
  if (write) *write = offset;
  return kDsOk;
}

SoundResult SoundBuffer::SetCurrentPosition(uint32_t offset) {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary()) return kDsErrInvalidCall;
  if (offset >= desc_.bufferBytes) return kDsErrInvalidParam;
  // An offset inside a frame rounds down: 10 at blockAlign 4 gives frame 2, with the fraction
  // cleared.
  position_ = static_cast<uint64_t>(offset / BlockAlign()) << 32;
  return kDsOk;
}

SoundResult SoundBuffer::GetStatus(uint32_t& status) const {
  std::lock_guard lock(device_->mutex_);
  // The looping bit is reported only while playing, though looping_ keeps its value after a stop.
  status = playing_ ? (kStatusPlaying | (looping_ ? kStatusLooping : 0)) : 0;
  return kDsOk;
}

SoundResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, Locked& locked, uint32_t flags) {
  locked = {};
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary()) return kDsErrPrioLevelNeeded;
  const uint32_t size = desc_.bufferBytes;
  // The flags override the arguments, so the range check must come after them.
  if (flags & kLockFromWriteCursor) offset = static_cast<uint32_t>(position_ >> 32) * BlockAlign();
  if (flags & kLockEntireBuffer) bytes = size;
  if (offset >= size || bytes == 0 || bytes > size) return kDsErrInvalidParam;
  // A range running past the end wraps to the start: size 1000, offset 900 and 300 bytes give
  // spans of 100 and 200.
  uint32_t firstLength = std::min(bytes, size - offset);
  locked.first = std::span<uint8_t>(data_.data() + offset, firstLength);
  if (firstLength < bytes) locked.second = std::span<uint8_t>(data_.data(), bytes - firstLength);
  return kDsOk;
}

// The spans point straight into data_, so there is nothing to copy back; this only checks that
// they belong to this buffer.
SoundResult SoundBuffer::Unlock(const Locked& locked) {
  std::lock_guard lock(device_->mutex_);
  const uint8_t* begin = data_.data();
  const uint8_t* end = begin + data_.size();
  for (auto part : {locked.first, locked.second}) {
    if (part.empty()) continue;
    if (part.data() < begin || part.data() + part.size() > end) return kDsErrInvalidParam;
  }
  return kDsOk;
}

SoundResult SoundBuffer::Play(bool looping) {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary()) return kDsOk;  // the primary buffer always plays
  // A buffer already playing just takes the new looping mode. The position is not touched, so Play
  // after Stop resumes where it left off.
  looping_ = looping;
  if (!playing_) {
    playing_ = true;
    justStarted_ = true;
    device_->StartPlayingLocked(this);
  }
  return kDsOk;
}

SoundResult SoundBuffer::Stop() {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary() || !playing_) return kDsOk;
  playing_ = false;
  device_->StopPlayingLocked(this);
  SignalStopLocked();
  return kDsOk;
}

SoundResult SoundBuffer::SetVolume(int32_t hundredthsDb) {
  std::lock_guard lock(device_->mutex_);
  // The primary buffer takes volume and pan without the control flags, but SetFrequency refuses it
  // in any case.
  if (!IsPrimary() && !(desc_.flags & kBufferCtrlVolume)) return kDsErrControlUnavail;
  if (hundredthsDb < kVolumeMin || hundredthsDb > kVolumeMax) return kDsErrInvalidParam;
  volume_ = hundredthsDb;
  return kDsOk;
}

SoundResult SoundBuffer::GetVolume(int32_t& hundredthsDb) const {
  std::lock_guard lock(device_->mutex_);
  if (!IsPrimary() && !(desc_.flags & kBufferCtrlVolume)) return kDsErrControlUnavail;
  hundredthsDb = volume_;
  return kDsOk;
}

SoundResult SoundBuffer::SetPan(int32_t pan) {
  std::lock_guard lock(device_->mutex_);
  if (!IsPrimary() && !(desc_.flags & kBufferCtrlPan)) return kDsErrControlUnavail;
  if (pan < kPanLeft || pan > kPanRight) return kDsErrInvalidParam;
  pan_ = pan;
  return kDsOk;
}

SoundResult SoundBuffer::GetPan(int32_t& pan) const {
  std::lock_guard lock(device_->mutex_);
  if (!IsPrimary() && !(desc_.flags & kBufferCtrlPan)) return kDsErrControlUnavail;
  pan = pan_;
  return kDsOk;
}

SoundResult SoundBuffer::SetFrequency(uint32_t hz) {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary() || !(desc_.flags & kBufferCtrlFrequency)) return kDsErrControlUnavail;
  // Resolved before the range check, so the special value itself need not lie in the range.
  if (hz == kFrequencyOriginal) hz = desc_.format.samplesPerSec;
  if (hz < kFrequencyMin || hz > kFrequencyMax) return kDsErrInvalidParam;
  frequency_ = hz;
  return kDsOk;
}

SoundResult SoundBuffer::GetFrequency(uint32_t& hz) const {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary() || !(desc_.flags & kBufferCtrlFrequency)) return kDsErrControlUnavail;
  hz = frequency_;
  return kDsOk;
}

SoundResult SoundBuffer::SetNotificationPositions(std::vector<Notification> positions) {
  std::lock_guard lock(device_->mutex_);
  if (IsPrimary()) return kDsErrInvalidCall;
  if (playing_) return kDsErrInvalidCall;
  // The whole list is checked before it replaces the old one, so one bad entry changes nothing.
  for (const auto& n : positions) {
    if (!n.event) return kDsErrInvalidParam;
    if (n.offset != kOffsetStop && n.offset >= desc_.bufferBytes) return kDsErrInvalidParam;
  }
  notifications_ = std::move(positions);
  return kDsOk;
}

// Adds up to `frames` output frames to the interleaved stereo mix, interpolating linearly between
// neighbouring source frames. It returns the distance moved without wrapping, which the
// notification test needs, and sets `ended` when an unlooped buffer runs out.
template <int Bits, int Channels>
uint64_t SoundBuffer::MixFrames(float* mix, uint32_t frames, uint64_t step, float left, float right, bool& ended) {
  constexpr int kBytes = Bits / 8;
  constexpr int kFrameBytes = kBytes * Channels;
  const uint8_t* data = data_.data();
  const uint64_t end = static_cast<uint64_t>(frameCount_) << 32;
  uint64_t pos = position_;
  uint64_t advanced = 0;
  constexpr float kFraction = 1.0f / 4294967296.0f;
  for (uint32_t i = 0; i < frames; ++i) {
    const uint32_t index = static_cast<uint32_t>(pos >> 32);
    uint32_t next = index + 1;
    // The last frame blends into the first when looping, and otherwise into itself, so nothing is
    // read past the data.
    if (next == frameCount_) next = looping_ ? 0 : index;
    // The lower half of the position becomes the blend weight: 0x80000000 gives 0.5.
    const float t = static_cast<float>(static_cast<uint32_t>(pos)) * kFraction;
    const uint8_t* a = data + static_cast<size_t>(index) * kFrameBytes;
    const uint8_t* b = data + static_cast<size_t>(next) * kFrameBytes;
    float l0 = SampleAt<Bits>(a);
    float l = l0 + (SampleAt<Bits>(b) - l0) * t;
    if constexpr (Channels == 1) {
      mix[2 * i] += l * left;
      mix[2 * i + 1] += l * right;
    } else {
      float r0 = SampleAt<Bits>(a + kBytes);
      float r = r0 + (SampleAt<Bits>(b + kBytes) - r0) * t;
      mix[2 * i] += l * left;
      mix[2 * i + 1] += r * right;
    }
    pos += step;
    advanced += step;
    if (pos >= end) {
      // The rest of the mix is left as it was, so this buffer adds silence there.
      if (!looping_) {
        ended = true;
        break;
      }
      // One step can exceed the length of a very short buffer, so a single subtraction may not be
      // enough.
      pos -= end;
      while (pos >= end) pos -= end;
    }
  }
  position_ = pos;
  return advanced;
}

bool SoundBuffer::MixLocked(float* mix, uint32_t frames, uint32_t outputRate) {
  if (!playing_ || frameCount_ == 0) return false;
  // Source frames per output frame in 32.32 form: 11025 Hz into 22050 Hz gives 0x80000000, half a
  // frame. outputRate must not be zero.
  uint64_t step = (static_cast<uint64_t>(frequency_) << 32) / outputRate;
  float gain = Gain(volume_);
  // Pan only lowers the opposite side: at +1000 the left falls to about 0.32 and the right stays
  // full.
  float left = gain * (pan_ > 0 ? Gain(-pan_) : 1.0f);
  float right = gain * (pan_ < 0 ? Gain(pan_) : 1.0f);
  if (is3D_) {
    const SpatialGains placed =
        Spatializer::Place(committed3D_, device_->committedListener_, (desc_.flags & kBufferMute3DAtMaxDistance) != 0);
    left *= placed.left;
    right *= placed.right;
    step = static_cast<uint64_t>(static_cast<double>(step) * placed.pitch);
    // A zero step would hold the position still, and an unlooped buffer would never end.
    if (step == 0) step = 1;
  }
  const uint64_t startPos = position_;
  bool ended = false;
  uint64_t advanced = 0;
  // Bits and channels in one number: 16-bit mono is 161, and the default branch takes 16-bit
  // stereo.
  const int kind = desc_.format.bitsPerSample * 10 + desc_.format.channels;
  switch (kind) {
    case 81:
      advanced = MixFrames<8, 1>(mix, frames, step, left, right, ended);
      break;
    case 82:
      advanced = MixFrames<8, 2>(mix, frames, step, left, right, ended);
      break;
    case 161:
      advanced = MixFrames<16, 1>(mix, frames, step, left, right, ended);
      break;
    default:
      advanced = MixFrames<16, 2>(mix, frames, step, left, right, ended);
      break;
  }
  // Frames entered during this mix, counted without wrapping.
  if (!notifications_.empty()) SignalLocked(startPos >> 32, (startPos + advanced) >> 32, justStarted_);
  // Cleared after the first mix, so the starting frame counts as entered only once per start.
  justStarted_ = false;
  if (ended) {
    // A buffer played once stops at its end and rewinds.
    playing_ = false;
    // StopPlayingLocked is not called on this path; the false result is what tells the caller that
    // playback is over.
    position_ = 0;
    SignalStopLocked();
    return false;
  }
  return true;
}

// Sets the events whose frames were entered by this mix. The starting frame was already counted by
// the previous mix, so it is included only right after Play.
void SoundBuffer::SignalLocked(uint64_t fromFrame, uint64_t toFrame, bool includeFrom) {
  const uint64_t entered = toFrame - fromFrame + (includeFrom ? 1 : 0);
  if (entered == 0) return;
  const uint64_t first = includeFrom ? fromFrame : fromFrame + 1;
  for (const auto& n : notifications_) {
    if (n.offset == kOffsetStop) continue;
    const uint64_t frame = n.offset / BlockAlign();
    // Forward distance from the first entered frame, around the loop: with 100 frames, first 98
    // and target 3 it is 5, so at least 6 frames must have been entered. Taking it modulo the
    // length also sets an event just once when a mix covers several loops.
    const uint64_t distance = (frame + frameCount_ - first % frameCount_) % frameCount_;
    if (distance < entered) n.event->Set();
  }
}

// Shared by Stop and by the natural end in MixLocked, so waiters on kOffsetStop wake in both
// cases.
void SoundBuffer::SignalStopLocked() {
  for (const auto& n : notifications_) {
    if (n.offset == kOffsetStop) n.event->Set();
  }
}

}  // namespace Platform
