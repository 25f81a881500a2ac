#pragma once
// The audio manager. It owns the sound device and primary buffer, hands out
// pooled sounds, keeps the list of loaded sounds within the configured limits,
// holds the category volumes and runs the worker threads: the update thread
// (every 50 ms; refills streaming sounds every fourth tick) and the loader
// thread (asynchronous loads).
//
// Locks: the loader lock is always taken before the state lock; the queue lock
// is never held while taking another lock.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/sounds/BufferCache.h"
#include "audio/manager/IAudioManager.h"
#include "audio/core/ObjectPool.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace Audio {

class Sound;
class Sound3D;
class Segment;
class AudioScript;
class DLS;
class Listener;
class Performance;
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
  bool IsInitialized() override { return initialized_.load(); }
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
  std::shared_ptr<Platform::SoundDevice> GetDirectSound() const { return device_; }
  const Platform::SoundDevice::Caps& DeviceCaps() const { return caps_; }
  const AudioSettings& Settings() const { return settings_; }
  const std::string& BasePath() const { return basePath_; }
  std::shared_ptr<Platform::SoundBuffer> PrimaryBuffer() const { return primary_; }
  // The property-set interface of a buffer (null when it has none).
  std::shared_ptr<Platform::KsPropertySet> QueryPropertySet(const std::shared_ptr<Platform::SoundBuffer>& buffer);

  std::recursive_mutex& StateLock() { return stateLock_; }
  std::recursive_mutex& LoaderLock() { return loaderLock_; }

  // Loaded sounds (state lock).
  void AddLoaded(Sound* sound);
  void RemoveLoaded(Sound* sound);
  bool CanLoad2D() const;
  bool ForcedToSoftware(bool is3D) const { return is3D ? forced3D_ : forced2D_; }
  // Unloads the lowest-ranked loaded sound unless `requester` ranks lower still.
  bool MakeRoom2D(Sound* requester);
  // Loaded 3D sounds (state lock).
  void AddLoaded(Sound3D* sound);
  void RemoveLoaded(Sound3D* sound);
  bool CanLoad3D() const;
  bool MakeRoom3D(Sound3D* requester);
  // Loaded segments (state lock).
  void AddLoaded(Segment* segment);
  void RemoveLoaded(Segment* segment);
  bool CanLoadSegment() const;
  bool MakeRoomSegments(Segment* requester);

  // The performances segments play on (null before initialisation), and their rate.
  Performance* PerformanceFor(bool music);
  uint32_t PerformanceRate() const { return performanceRate_; }
  // The current and queued music segments: read and written only under the
  // state lock, by callers (play, stop, pause) and by the notification step.
  Segment* CurrentMusicLocked() const { return currentMusic_; }
  Segment* QueuedMusicLocked() const { return queuedMusic_; }
  void SetMusicSlotsLocked(Segment* current, Segment* queued);
  // Takes a segment that goes away out of both slots.
  void ForgetMusic(Segment* segment);
  // One pass of the notification thread: handles every pending message of the
  // music performance. With manual steps the owner calls it.
  void RunNotifications();
  void CapHardware2D();
  void CapHardware3D();

  // Buffers, through the reuse cache.
  bool CreateBuffer(const Platform::SoundBufferDesc& desc, std::shared_ptr<Platform::SoundBuffer>& buffer,
                    bool reusable);
  void ReturnBuffer(const std::shared_ptr<Platform::SoundBuffer>& buffer);

  // Streaming sounds serviced by the update thread (state lock).
  void AddStream(Sound* sound);
  void QueueStreamRemoval(Sound* sound);
  void WithdrawStreamRemoval(Sound* sound);
  void ForgetStream(Sound* sound);
  // One refill pass over the active streams, as the update thread runs it every
  // 200 ms; public so that a caller rendering by hand can keep streams fed.
  void ServiceStreams();

  // Asynchronous loading.
  void RequestLoad(Sound* sound);
  void WithdrawLoad(Sound* sound);
  void RequestLoad(Sound3D* sound);
  void WithdrawLoad(Sound3D* sound);
  void RequestLoad(Segment* segment);
  void WithdrawLoad(Segment* segment);

  // One tick of the update thread: streams every fourth tick, the listener's
  // commit on every tick. With manual steps the owner calls it.
  void RunUpdateTick();

  // Sound objects handed back by their holders.
  void ReturnSound(Sound* sound);
  void ReturnSound3D(Sound3D* sound);
  void ReturnSegment(Segment* segment);
  void ReturnAudioScript(AudioScript* script);
  void ReturnDLS(DLS* collection);
  size_t SoundPoolSize() const;

  // Milliseconds of a steady clock, for the unloading order.
  static uint32_t Now();

 private:
  AudioManager();
  void UpdateThread();
  void NotificationThread();
  void OnPerformanceMessage();
  void LoaderThread();
  void ReportCaps();
  void ResetFields();
  void ApplyCategoryVolume(bool music);

  std::atomic<bool> initialized_{false};
  AudioSettings settings_;
  std::string basePath_;
  std::shared_ptr<Platform::SoundDevice> device_;
  std::shared_ptr<Platform::SoundBuffer> primary_;
  Platform::SoundDevice::Caps caps_;
  bool forced2D_ = false;
  bool forced3D_ = false;
  uint32_t hardware2DLimit_ = 0;
  uint32_t hardware3DLimit_ = 0;

  std::vector<Sound*> loaded_;
  std::vector<Sound3D*> loaded3D_;
  std::vector<Segment*> loadedSegments_;
  Segment* currentMusic_ = nullptr;
  Segment* queuedMusic_ = nullptr;
  std::unique_ptr<Performance> musicPerformance_;
  std::unique_ptr<Performance> soundPerformance_;
  uint32_t performanceRate_ = 0;
  std::unique_ptr<Listener> listener_;
  BufferCache bufferCache_;
  std::vector<Sound*> activeStreams_;
  std::vector<Sound*> streamRemovals_;
  uint32_t tick_ = 0;
  float soundVolume_ = 1.0f;
  float musicVolume_ = 1.0f;

  std::unique_ptr<AudioStreamFactory> ownedFactory_;
  IAudioStreamFactory* streamFactory_ = nullptr;

  ObjectPool<Sound> soundPool_;
  ObjectPool<Sound3D> sound3DPool_;
  ObjectPool<Segment> segmentPool_;
  ObjectPool<AudioScript> scriptPool_;
  ObjectPool<DLS> dlsPool_;

  std::recursive_mutex stateLock_;
  std::recursive_mutex loaderLock_;
  std::mutex queueLock_;
  std::deque<Sound*> incomingSounds_;
  std::deque<Sound*> workingSounds_;
  std::deque<Sound3D*> incomingSounds3D_;
  std::deque<Sound3D*> workingSounds3D_;
  std::deque<Segment*> incomingSegments_;
  std::deque<Segment*> workingSegments_;
  std::condition_variable loaderWake_;
  bool loaderSignalled_ = false;

  std::mutex sleepLock_;
  std::condition_variable sleepWake_;
  std::mutex notifyLock_;
  std::condition_variable notifyWake_;
  bool notifyPending_ = false;
  std::thread notificationThread_;
  std::thread updateThread_;
  std::thread loaderThread_;
};

}  // namespace Audio
