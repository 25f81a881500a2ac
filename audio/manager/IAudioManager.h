#pragma once
// The audio library's manager: device, pools, loaded-object limits, category
// volumes and worker threads.

#include "audio/core/AudioSettings.h"
#include "audio/core/IAudioStream.h"
#include "audio/manager/AudioStats.h"
#include "audio/music/IAudioScript.h"
#include "audio/music/IDLS.h"
#include "audio/music/ISegment.h"
#include "audio/sounds/ISound.h"
#include "audio/spatial/IListener.h"
#include "audio/spatial/ISound3D.h"

namespace Audio {

class IAudioManager {
 public:
  virtual ~IAudioManager() = default;
  virtual bool Initialize(const AudioSettings& settings) = 0;
  virtual bool Shutdown() = 0;
  virtual bool IsInitialized() = 0;
  virtual bool GetStats(AudioStats& stats) = 0;
  // A pooled sound for the caller (released by dropping the pointer).
  virtual bool CreateSound(SoundPtr& sound) = 0;
  virtual bool CreateSound3D(Sound3DPtr& sound) = 0;
  virtual bool CreateSegment(SegmentPtr& segment) = 0;
  virtual bool CreateDLS(DLSPtr& collection) = 0;
  virtual bool CreateAudioScript(AudioScriptPtr& script) = 0;
  // The one listener, made by the first request (its owner calls Init); the
  // manager keeps it until its shutdown.
  virtual bool GetListener(IListener*& listener) = 0;
  virtual bool SetSoundVolume(float volume) = 0;
  virtual bool GetSoundVolume(float& volume) = 0;
  virtual bool SetMusicVolume(float volume) = 0;
  virtual bool GetMusicVolume(float& volume) = 0;
  virtual bool StopAll() = 0;
  virtual bool PauseAll() = 0;
  virtual bool ResumeAll() = 0;
  // The music segment playing, and the one waiting for it to almost end (null when none).
  virtual bool GetCurrentMusic(ISegment*& segment) = 0;
  virtual bool GetQueuedMusic(ISegment*& segment) = 0;
  virtual bool CreateStream(AudioStreamPtr& stream) = 0;
};

// The one manager (never null).
IAudioManager* GetAudioManager();

}  // namespace Audio
