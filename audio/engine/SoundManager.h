#pragma once
// The engine's sound service: 64 channels, each holding at most one sound. It
// decides which sound gets a channel (lower priority values win, ties go to the
// newcomer), polls the sounds once per frame, posts the finished event and frees
// the channel of a sound that ended. Main thread only.

#include <array>
#include <memory>
#include <string>

#include "audio/engine/Sound.h"

namespace Qel {

class SoundManager {
 public:
  static constexpr int kChannelCount = 64;
  // Occupied channels: raised when a sound takes a free channel, lowered when
  // an update frees one.
  static inline unsigned sNumSoundsPlaying = 0;

  SoundManager();
  virtual ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  virtual void Shutdown() {}
  virtual void PreUpdate() {}
  // The program's window gained (true) or lost the focus: sounds made without
  // global focus fall silent while it is lost.
  virtual void SetFocus(bool /*focused*/) {}

  // Assigns the sound's channel, then plays it.
  bool PlaySound(const SoundPtr& sound, bool restart);
  // `channel` 0 to 63, or -1 for any. A displaced sound is stopped, leaves its
  // channel (its channel field becomes -1) and gets its finished event.
  bool AssignChannel(const SoundPtr& sound, int channel);
  // Stops the channel's sound; it keeps the channel until the next update.
  void StopChannel(int channel);
  float GetChannelVolume(int channel) const;
  float GetMasterVolume() const { return masterVolume_; }
  int NextSoundId();
  std::string MakeSoundName();
  void Update();
  // Stops and drops every channel's sound.
  void Cleanup();
  // The channel's sound (empty when free or out of range).
  SoundPtr GetChannelSound(int channel) const;

 private:
  void PostFinished(Sound& sound);

  std::array<SoundPtr, kChannelCount> channels_;
  std::array<float, kChannelCount> channelVolumes_;
  int soundId_ = 0;
  float masterVolume_ = 1.0f;
};

// The one sound manager (a WinSoundManager), made on the first call; after its
// shutdown there is none.
SoundManager* GetSoundManager();

}  // namespace Qel
