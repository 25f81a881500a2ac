#pragma once
// The engine's sound: a named WAV or Ogg Vorbis resource loaded through the
// sound manager into an audio library sound, played on one of the manager's 64
// channels, with volume, pan, pause and resume. It posts sound events (category
// kSound, data = the address of its name string): loaded, started, and looped
// once per pass after the first of a looping unstreamed sound; the manager posts
// finished. Always owned through a shared pointer; main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/sounds/ISound.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundEvent.h"

namespace Qel {

class Sound {
 public:
  // Loads `file` (a resource name without extension), streamed or whole. Every
  // caller passes -1 (any free channel) as the channel.
  Sound(const std::string& file, bool streamed, int channel = -1);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  bool Load(const std::string& file);
  bool LoadStreaming(const std::string& file);
  // False without a loaded sound, or when playing and not to be restarted.
  bool Play(bool restart);
  void SetLooping(bool looping);
  // Stops a playing or paused sound (a paused one too, so that it leaves its channel).
  void Stop();
  bool Pause();
  bool Resume();
  bool IsPaused() const { return paused; }
  bool IsPlaying();
  // Once per frame while on a channel: buffer parameters, loop events.
  void Update();
  void SetVolume(float value);
  // Writes pan, volume (linear in hundredths of a decibel) and frequency into the buffer.
  void ApplyBufferParams();
  int GetPlayPositionMs();
  int GetLengthMs();

  // The music manager sets priority, channel and volume directly before playing.
  float volume = 1.0f;
  int16_t priority = 5;  // lower is more important
  bool streamed = false;
  uint32_t nameHash = 0;  // 0: not loaded
  int channel = -1;       // preferred, then assigned channel; -1 after finishing
  bool paused = false;
  std::string file;
  // The name sound events carry; owners replace the default ("snd " + number).
  std::string name;
  uint32_t lengthBytes = 0;
  bool looping = false;
  bool loopSignalSeen = false;
  float pan = 0.0f;
  uint32_t baseFrequency = 0;
  Audio::SoundPtr sound;
  std::shared_ptr<Platform::SoundEvent> loopEvent;

 private:
  bool LoadWith(const std::string& fileName, bool stream);
  std::shared_ptr<Platform::SoundBuffer> Buffer();
  void Post(int code);
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace Qel
