#pragma once
// What every part of the started audio library shares: whether it is started,
// the settings it was started with, the sound device and its primary buffer,
// the stream factory in use, the category volumes, the two locks and the
// loader's queue. The audio manager fills it in at its initialisation and
// empties it at its shutdown.
//
// Locks: the loader lock is always taken before the state lock.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "audio/core/AudioSettings.h"
#include "audio/core/IAudioBase.h"
#include "audio/core/IAudioStream.h"
#include "audio/core/LoadQueue.h"
#include "audio/core/MessageLog.h"
#include "audio/core/ObjectPool.h"
#include "platform/sound/KsPropertySet.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace Audio {

class AudioContext {
 public:
  // What every request of a library that has not started answers.
  static constexpr const char* kNotInitialized = "The audio manager has not been properly initialized yet";

  static AudioContext& Instance();
  // Milliseconds of a steady clock, for the unloading order.
  static uint32_t Now();

  bool IsInitialized() const { return initialized_.load(); }
  const AudioSettings& Settings() const { return settings_; }
  // The folder relative file names are retried against.
  const std::string& BasePath() const { return basePath_; }
  // The sound device (null before initialisation).
  std::shared_ptr<Platform::SoundDevice> GetDirectSound() const { return device_; }
  const Platform::SoundDevice::Caps& DeviceCaps() const { return caps_; }
  std::shared_ptr<Platform::SoundBuffer> PrimaryBuffer() const { return primary_; }
  bool ForcedToSoftware(bool is3D) const { return is3D ? forced3D_ : forced2D_; }
  // The property-set interface of a buffer (null when it has none).
  std::shared_ptr<Platform::KsPropertySet> QueryPropertySet(const std::shared_ptr<Platform::SoundBuffer>& buffer);
  // A new stream from the factory in use, holding one reference for the caller.
  bool CreateStream(AudioStreamPtr& stream);
  // The volume of the music category or of the other sounds (state lock).
  bool GetCategoryVolume(bool music, float& volume);
  // Stores the volume, clamped to 0..1.
  bool SetCategoryVolume(bool music, float volume);

  std::recursive_mutex& StateLock() { return stateLock_; }
  std::recursive_mutex& LoaderLock() { return loaderLock_; }
  LoadQueue& Loads() { return loads_; }

  // Hands `holder` an object from `pool` (the objects' Create operations).
  template <typename T, typename Interface>
  bool TakePooled(ObjectPool<T>& pool, AudioPtr<Interface>& holder) {
    holder.reset();
    if (!IsInitialized()) return LogError(kNotInitialized);
    holder.reset(pool.Take());
    return true;
  }

  // The manager's start-up, step by step, and its shutdown.
  // Copies the settings; buffer reuse switches automatic streaming on.
  void TakeSettings(const AudioSettings& settings);
  void SetDevice(std::shared_ptr<Platform::SoundDevice> device) { device_ = std::move(device); }
  void SetCaps(const Platform::SoundDevice::Caps& caps) { caps_ = caps; }
  void SetForcedToSoftware(bool forced2D, bool forced3D);
  void SetPrimaryBuffer(std::shared_ptr<Platform::SoundBuffer> primary) { primary_ = std::move(primary); }
  void SetStreamFactory(IAudioStreamFactory* factory) { streamFactory_ = factory; }
  // The settings' base path, or the current folder when that is empty.
  void SetBasePath();
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  // Lets go of the device, the primary buffer and the factory.
  void ReleaseDevice();
  // Every field back to its construction value.
  void Reset();

 private:
  AudioContext() : loads_(loaderLock_) {}

  std::atomic<bool> initialized_{false};
  AudioSettings settings_;
  std::string basePath_;
  std::shared_ptr<Platform::SoundDevice> device_;
  std::shared_ptr<Platform::SoundBuffer> primary_;
  Platform::SoundDevice::Caps caps_;
  bool forced2D_ = false;
  bool forced3D_ = false;
  IAudioStreamFactory* streamFactory_ = nullptr;
  float soundVolume_ = 1.0f;
  float musicVolume_ = 1.0f;

  std::recursive_mutex stateLock_;
  std::recursive_mutex loaderLock_;
  LoadQueue loads_;
};

}  // namespace Audio
