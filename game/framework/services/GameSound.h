#pragma once
// A named sound of the game: every effect, voice line and music cue. It wraps
// one engine sound (loaded from the resource when made) played on the sound
// manager's channels; the engine sound carries the game sound's name, so the
// node finds the game sound again from the sound events (finished, looped).
//
// A sound whose resource is missing still plays "nothing": Play takes a
// channel when there is a sound manager, returns false, and the manager
// reports the sound finished at its next update, so a missing line ends at
// once.

#include <memory>
#include <string>

#include "audio/engine/Sound.h"
#include "game/framework/services/SoundLoop.h"
#include "game/framework/services/SoundPause.h"
#include "game/framework/services/SoundStart.h"
#include "game/framework/services/SoundStorage.h"

class GameSound {
 public:
  GameSound(const std::string& name, const std::string& resourceName, SoundPause pause, SoundStorage storage);
  // Stops the sound, then releases it.
  virtual ~GameSound();
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  // Sets the looping flag, then asks the sound manager to play it; false when
  // the sound did not start (no channel, nothing loaded, or already playing
  // and not restarted).
  virtual bool Play(SoundLoop loop, SoundStart start);
  virtual void Stop();
  // Only a playing, unpaused, pausable sound pauses.
  virtual void Pause();
  // Only a paused sound resumes.
  virtual void Resume();

  bool IsPlaying() const;
  bool IsPaused() const;
  // Whether a sound was loaded from the resource.
  bool IsLoaded() const;
  void SetVolume(float volume);

  const std::string& GetName() const { return name_; }
  const std::string& GetResource() const { return resource_; }
  bool IsPausable() const { return pausable_; }
  bool IsStreamed() const { return streamed_; }
  // The engine sound (priority and channel are set on it directly).
  Qel::Sound* GetSound() const { return sound_.get(); }
  const Qel::SoundPtr& GetSoundPtr() const { return sound_; }

 private:
  std::string name_;
  std::string resource_;
  bool pausable_;
  bool streamed_;
  Qel::SoundPtr sound_;
};
