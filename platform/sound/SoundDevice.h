#pragma once
// The sound device: a software mixer shaped like a DirectSound 8 device. It
// hands out secondary buffers and one primary buffer (whose format is the output
// format, 22050 Hz 16-bit stereo until set otherwise), mixes every playing
// buffer and sends the mix to the speakers through SDL audio, or, with manual
// output, renders it only when asked (tests, benchmarks, recording).

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/sound/KsPropertySet.h"
#include "platform/sound/Sound3DParams.h"
#include "platform/sound/SoundBufferDesc.h"
#include "platform/sound/SoundResult.h"
#include "platform/sound/WaveFormat.h"

namespace Platform {

class SoundBuffer;
class SoundSource;
class SdlAudioOutput;

enum class SoundOutput {
  kSpeakers,  // SDL audio; creation fails with DSERR_NODRIVER when there is none
  kManual,    // mixed only by Render
};

class SoundDevice : public std::enable_shared_from_this<SoundDevice> {
 public:
  // Device capability flags.
  static constexpr uint32_t kCapsPrimaryMono = 0x1;
  static constexpr uint32_t kCapsPrimaryStereo = 0x2;
  static constexpr uint32_t kCapsPrimary8Bit = 0x4;
  static constexpr uint32_t kCapsPrimary16Bit = 0x8;
  static constexpr uint32_t kCapsContinuousRate = 0x10;
  static constexpr uint32_t kCapsEmulatedDriver = 0x20;
  static constexpr uint32_t kCapsCertified = 0x40;
  static constexpr uint32_t kCapsSecondaryMono = 0x100;
  static constexpr uint32_t kCapsSecondaryStereo = 0x200;
  static constexpr uint32_t kCapsSecondary8Bit = 0x400;
  static constexpr uint32_t kCapsSecondary16Bit = 0x800;

  struct Caps {
    uint32_t flags = 0;
    uint32_t minSecondarySampleRate = 0;
    uint32_t maxSecondarySampleRate = 0;
    uint32_t primaryBuffers = 0;
    uint32_t maxHwMixingAllBuffers = 0;
    uint32_t maxHwMixingStaticBuffers = 0;
    uint32_t maxHwMixingStreamingBuffers = 0;
    uint32_t freeHwMixingAllBuffers = 0;
    uint32_t freeHwMixingStaticBuffers = 0;
    uint32_t freeHwMixingStreamingBuffers = 0;
    uint32_t maxHw3DAllBuffers = 0;
    uint32_t maxHw3DStaticBuffers = 0;
    uint32_t maxHw3DStreamingBuffers = 0;
    uint32_t freeHw3DAllBuffers = 0;
    uint32_t freeHw3DStaticBuffers = 0;
    uint32_t freeHw3DStreamingBuffers = 0;
    uint32_t totalHwMemBytes = 0;
    uint32_t freeHwMemBytes = 0;
    uint32_t maxContigFreeHwMemBytes = 0;
    uint32_t unlockTransferRateHwBuffers = 0;
    uint32_t playCpuOverheadSwBuffers = 0;
  };

  static constexpr uint32_t kCooperativeNormal = 1;
  static constexpr uint32_t kCooperativePriority = 2;

  // Makes the device. With kSpeakers the audio output opens at once in the
  // default format, so a machine without sound output fails here.
  static SoundResult Create(SoundOutput output, std::shared_ptr<SoundDevice>& device);

  // Chooses the SDL audio driver (e.g. "dummy", or "disk" with the file that
  // receives the samples) for devices made afterwards. Empty: SDL's own choice.
  static void SelectDriver(const std::string& driver, const std::string& diskFile = {});

  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // There is no window to bind to on this platform: any handle, also none, is accepted.
  SoundResult SetCooperativeLevel(const void* window, uint32_t level);
  SoundResult GetCaps(Caps& caps) const;
  SoundResult CreateSoundBuffer(const SoundBufferDesc& desc, std::shared_ptr<SoundBuffer>& buffer);

  // Mixes the playing buffers into `out` in the output format (whole frames;
  // any trailing partial frame is zeroed). Called by the audio thread with
  // kSpeakers and by the owner with kManual.
  void Render(std::span<uint8_t> out);

  // Sources mixed after the buffers, until removed (the owner keeps them alive
  // until then).
  void AddSource(SoundSource* source);
  void RemoveSource(SoundSource* source);

  // While the program's window does not have the focus, buffers made without
  // global focus are silent: they are not mixed and keep their place, so they
  // go on from where they were when the focus returns. Focused at first.
  void SetFocus(bool focused);
  bool HasFocus() const;

  // The property-set interface of a secondary buffer. The mixer supports no
  // property set; a provider (tests, a card with effects) can answer instead.
  using PropertySetProvider = std::function<std::shared_ptr<KsPropertySet>(const SoundBuffer&)>;
  void SetPropertySetProvider(PropertySetProvider provider);
  SoundResult QueryPropertySet(const std::shared_ptr<SoundBuffer>& buffer, std::shared_ptr<KsPropertySet>& out);

  WaveFormat OutputFormat() const;
  SoundOutput Output() const { return output_; }

 private:
  friend class SoundBuffer;
  friend class Sound3DBuffer;
  friend class Sound3DListener;
  explicit SoundDevice(SoundOutput output);

  SoundResult SetOutputFormat(const WaveFormat& format);
  void StartPlayingLocked(SoundBuffer* buffer);
  void StopPlayingLocked(SoundBuffer* buffer);
  void Forget3DLocked(SoundBuffer* buffer);

  SoundOutput output_;
  mutable std::mutex mutex_;
  WaveFormat outputFormat_;
  std::vector<SoundBuffer*> playing_;
  std::vector<float> mix_;
  bool focused_ = true;
  std::vector<SoundSource*> sources_;
  std::vector<SoundBuffer*> buffers3D_;  // every live 3D buffer, committed together
  ListenerParams pendingListener_;
  ListenerParams committedListener_;
  PropertySetProvider propertySetProvider_;
  std::unique_ptr<SdlAudioOutput> sdl_;
};

}  // namespace Platform
