#pragma once
// A sound buffer of the software mixer, shaped like a DirectSound 8 buffer: a
// ring of PCM bytes with a play cursor, locked and unlocked by the writer, played
// once or looping, with volume (hundredths of a decibel), pan, frequency and
// position notifications. The primary buffer carries the device's output format.
//
// Every operation is safe from any thread: the buffer's state lives under its
// device's lock, which the mixer holds while it renders.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/sound/Sound3DParams.h"
#include "platform/sound/SoundBufferDesc.h"
#include "platform/sound/SoundEvent.h"
#include "platform/sound/SoundResult.h"
#include "platform/sound/WaveFormat.h"

namespace Platform {

class SoundDevice;

class SoundBuffer {
 public:
  struct Caps {
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
  };
  // The (at most two) parts of a locked range of the ring.
  struct Locked {
    std::span<uint8_t> first;
    std::span<uint8_t> second;
  };
  struct Notification {
    uint32_t offset = 0;  // byte offset, or kOffsetStop
    std::shared_ptr<SoundEvent> event;
  };

  static constexpr uint32_t kOffsetStop = 0xFFFFFFFFu;
  static constexpr uint32_t kStatusPlaying = 0x1;
  static constexpr uint32_t kStatusBufferLost = 0x2;
  static constexpr uint32_t kStatusLooping = 0x4;
  static constexpr uint32_t kLockFromWriteCursor = 0x1;
  static constexpr uint32_t kLockEntireBuffer = 0x2;
  static constexpr int32_t kVolumeMin = -10000;
  static constexpr int32_t kVolumeMax = 0;
  static constexpr int32_t kPanLeft = -10000;
  static constexpr int32_t kPanRight = 10000;
  static constexpr uint32_t kFrequencyOriginal = 0;
  static constexpr uint32_t kFrequencyMin = 100;
  static constexpr uint32_t kFrequencyMax = 200000;

  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  SoundResult GetCaps(Caps& caps) const;
  SoundResult GetFormat(WaveFormat& format) const;
  // Primary buffer only: changes the device's output format.
  SoundResult SetFormat(const WaveFormat& format);

  // Byte offsets of the play cursor and of the first byte that is safe to write.
  SoundResult GetCurrentPosition(uint32_t* play, uint32_t* write) const;
  SoundResult SetCurrentPosition(uint32_t offset);
  SoundResult GetStatus(uint32_t& status) const;

  SoundResult Lock(uint32_t offset, uint32_t bytes, Locked& locked, uint32_t flags = 0);
  SoundResult Unlock(const Locked& locked);

  SoundResult Play(bool looping);
  SoundResult Stop();

  SoundResult SetVolume(int32_t hundredthsDb);
  SoundResult GetVolume(int32_t& hundredthsDb) const;
  SoundResult SetPan(int32_t pan);
  SoundResult GetPan(int32_t& pan) const;
  // kFrequencyOriginal restores the rate of the buffer's format.
  SoundResult SetFrequency(uint32_t hz);
  SoundResult GetFrequency(uint32_t& hz) const;

  // Replaces the notification positions; refused while playing.
  SoundResult SetNotificationPositions(std::vector<Notification> positions);

  bool IsPrimary() const { return (desc_.flags & kBufferPrimary) != 0; }
  // Made with global focus: it sounds also while the program has no focus.
  bool HasGlobalFocus() const { return (desc_.flags & kBufferGlobalFocus) != 0; }

 private:
  friend class SoundDevice;
  friend class Sound3DBuffer;
  friend class Sound3DListener;
  SoundBuffer(std::shared_ptr<SoundDevice> device, const SoundBufferDesc& desc);

  // Adds `frames` frames of this buffer to the stereo float mix; the device's
  // lock is held. Returns false when the buffer stopped at its end.
  bool MixLocked(float* mix, uint32_t frames, uint32_t outputRate);
  template <int Bits, int Channels>
  uint64_t MixFrames(float* mix, uint32_t frames, uint64_t step, float left, float right, bool& ended);
  void SignalLocked(uint64_t fromFrame, uint64_t toFrame, bool includeFrom);
  void SignalStopLocked();
  uint32_t FrameCount() const { return frameCount_; }
  uint32_t BlockAlign() const { return desc_.format.blockAlign; }

  std::shared_ptr<SoundDevice> device_;
  SoundBufferDesc desc_;
  std::vector<uint8_t> data_;
  uint32_t frameCount_ = 0;
  uint64_t position_ = 0;  // frames in 32.32 fixed point
  bool playing_ = false;
  bool looping_ = false;
  bool justStarted_ = false;
  int32_t volume_ = 0;
  int32_t pan_ = 0;
  uint32_t frequency_ = 0;
  std::vector<Notification> notifications_;
  // 3D buffers: the parameters set and those the mixer uses since the last commit.
  bool is3D_ = false;
  Buffer3DParams pending3D_;
  Buffer3DParams committed3D_;
};

}  // namespace Platform
