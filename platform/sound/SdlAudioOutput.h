#pragma once
// The speakers: SDL audio, whose thread asks for the next block of samples.

#include <cstdint>
#include <functional>
#include <span>

#include "platform/sound/WaveFormat.h"

namespace Platform {

class SdlAudioOutput {
 public:
  using Render = std::function<void(std::span<uint8_t>)>;

  SdlAudioOutput() = default;
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the audio output in `format` (8 or 16 bits, mono or stereo) and starts
  // calling `render` from SDL's audio thread. False when there is no output.
  bool Open(const WaveFormat& format, Render render);
  void Close();
  bool IsOpen() const { return open_; }

 private:
  static void Callback(void* self, uint8_t* stream, int length);

  Render render_;
  bool open_ = false;
  bool initialised_ = false;
};

}  // namespace Platform
