/*
 * Connects a render function to the SDL audio device. Open closes what was open before, stores the
 * function and starts playback; SDL's thread then enters Callback, which passes each block on.
 * Close undoes these steps in reverse.
 */
#include "platform/sound/SdlAudioOutput.h"

#include <SDL.h>

namespace Platform {

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(const WaveFormat& format, Render render) {
  Close();
  // initialised_ is set only when this object started the subsystem, so Close leaves alone one
  // that was already running.
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initialised_ = true;
  }
  // Stored before the device is unpaused, because the audio thread reads it from then on.
  render_ = std::move(render);
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(format.samplesPerSec);
  wanted.format = format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  wanted.channels = static_cast<Uint8>(format.channels);
  // About 46 ms at 22050 Hz: short enough for prompt sound effects.
  wanted.samples = format.samplesPerSec > 32000 ? 2048 : 1024;
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = this;
  // A null obtained spec makes SDL convert to whatever the hardware wants.
  if (SDL_OpenAudio(&wanted, nullptr) != 0) {
    render_ = nullptr;
    if (initialised_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      initialised_ = false;
    }
    return false;
  }
  open_ = true;
  SDL_PauseAudio(0);
  return true;
}

void SdlAudioOutput::Close() {
  if (open_) {
    // Closing the device ends the callbacks, so render_ must not be cleared before this.
    SDL_CloseAudio();
    open_ = false;
  }
  if (initialised_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initialised_ = false;
  }
  render_ = nullptr;
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  if (length <= 0) return;
  std::span<uint8_t> block(stream, static_cast<size_t>(length));
  if (output->render_) {
    output->render_(block);
  } else {
    SDL_memset(stream, 0, static_cast<size_t>(length));
  }
}

}  // namespace Platform
