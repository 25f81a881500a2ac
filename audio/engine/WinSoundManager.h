#pragma once
// The sound manager bound to the audio library: starts and stops the audio
// manager with the game's settings and turns a resource name into a loaded
// audio library sound.

#include <cstdint>
#include <memory>
#include <string>

#include "audio/engine/SoundManager.h"
#include "audio/manager/IAudioManager.h"
#include "platform/sound/SoundDevice.h"

namespace Qel {

class WinSoundManager final : public SoundManager {
 public:
  static constexpr int32_t kResultFail = static_cast<int32_t>(0x80004005u);

  WinSoundManager() = default;
  ~WinSoundManager() override;

  // 0 on success or when already started, kResultFail when the audio manager
  // does not start (the game then runs silent; a later call tries again).
  // There is no window to bind to on this platform; any handle, also none,
  // will do. `output` chooses the speakers or a mix that is only rendered on
  // request.
  int32_t Initialize(const void* window, Platform::SoundOutput output = Platform::SoundOutput::kSpeakers);
  // Cleans up the channels, shuts the audio manager down and destroys this
  // manager; GetSoundManager gives none afterwards.
  void Shutdown() override;

  // Whether the audio manager started (Initialize succeeded).
  bool HasOutput() const { return audio_ != nullptr; }
  // A loaded sound for the resource `name` ("wav " first, then "ogg "), or null.
  Audio::SoundPtr CreateSound(const std::string& name, bool stream);
  // The sound device, for the movie player's sound; null before Initialize.
  std::shared_ptr<Platform::SoundDevice> GetDirectSound();
  void SetFocus(bool focused) override;

 private:
  Audio::IAudioManager* audio_ = nullptr;
};

// After a shutdown, lets the next GetSoundManager make a new manager (tests,
// tools that start sound again).
void AllowNewSoundManager();

}  // namespace Qel
