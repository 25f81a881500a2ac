#pragma once
// The audio manager: it opens the sound device and its primary buffer, starts
// the performances, fills the pools, sets the limits of loaded objects and runs
// the worker threads: the update thread (every 50 ms; refills streaming sounds
// every fourth tick and commits the listener), the notification thread (chains
// music) and the loader thread (asynchronous loads). What the library's objects
// share lives in AudioContext, which the manager fills in at its start and
// empties at its shutdown.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "audio/manager/IAudioManager.h"
#include "audio/manager/WorkerThread.h"
#include "platform/sound/SoundDevice.h"

namespace Audio {

class AudioStreamFactory;

class AudioManager final : public IAudioManager {
 public:
  static constexpr size_t kSoundPoolSize = 128;
  static constexpr size_t kSound3DPoolSize = 128;
  static constexpr size_t kSegmentPoolSize = 32;
  static constexpr size_t kScriptPoolSize = 16;
  static constexpr size_t kDLSPoolSize = 4;

  static AudioManager& Instance();

  ~AudioManager() override;

  bool Initialize(const AudioSettings& settings) override;
  bool Shutdown() override;
  bool IsInitialized() override;
  bool GetStats(AudioStats& stats) override;
  bool CreateSound(SoundPtr& sound) override;
  bool CreateSound3D(Sound3DPtr& sound) override;
  bool GetListener(IListener*& listener) override;
  bool CreateSegment(SegmentPtr& segment) override;
  bool CreateDLS(DLSPtr& collection) override;
  bool CreateAudioScript(AudioScriptPtr& script) override;
  bool GetCurrentMusic(ISegment*& segment) override;
  bool GetQueuedMusic(ISegment*& segment) override;
  bool SetSoundVolume(float volume) override;
  bool GetSoundVolume(float& volume) override;
  bool SetMusicVolume(float volume) override;
  bool GetMusicVolume(float& volume) override;
  bool StopAll() override;
  bool PauseAll() override;
  bool ResumeAll() override;
  bool CreateStream(AudioStreamPtr& stream) override;

  // The sound device (null before initialisation).
  std::shared_ptr<Platform::SoundDevice> GetDirectSound() const;
  // One pass of the notification thread: handles every pending message of the
  // music performance. With manual steps the owner calls it.
  void RunNotifications();
  // One refill pass over the active streams, as the update thread runs it every
  // 200 ms; public so that a caller rendering by hand can keep streams fed.
  void ServiceStreams();
  // One tick of the update thread: streams every fourth tick, the listener's
  // commit on every tick. With manual steps the owner calls it.
  void RunUpdateTick();
  size_t SoundPoolSize() const;

 private:
  AudioManager();
  // Creates the device and reads its capabilities (false after logging), then
  // decides which kinds are mixed in software and makes the primary buffer.
  bool OpenDevice();
  void ApplyCategoryVolume(bool music);
  bool SetCategoryVolume(bool music, float volume);
  // The current or queued music segment.
  bool GetMusicSlot(bool current, ISegment*& segment);
  // Forgets every object handed out, destroys the free ones and lets go of the
  // device's buffers (under the loader and state locks).
  void ReleaseObjects();

  uint32_t tick_ = 0;
  std::unique_ptr<AudioStreamFactory> ownedFactory_;
  WorkerThread updateThread_;
  WorkerThread notificationThread_;
  WorkerThread loaderThread_;
};

}  // namespace Audio
