/*
 * Declares the calls a 2D sound offers beyond IPlayable: each reports success as a bool, and the
 * getters hand their value back through a reference.
 */
#pragma once
// A 2D sound of the audio library.

#include <cstdint>

#include "audio/core/IPlayable.h"
#include "audio/sounds/SoundDesc.h"
#include "audio/sounds/SoundParams.h"

namespace Audio {

class ISound : public IPlayable {
 public:
  virtual bool Init(const SoundDesc& desc) = 0;
  virtual bool SetParams(const SoundParams& params) = 0;
  virtual bool GetParams(SoundParams& params) = 0;
  virtual bool SetVolume(float volume) = 0;
  virtual bool GetVolume(float& volume) = 0;
  virtual bool SetPan(float pan) = 0;
  virtual bool GetPan(float& pan) = 0;
  virtual bool SetFrequency(float factor) = 0;
  virtual bool GetFrequency(float& factor) = 0;
  // Counted in bytes of PCM data, not in time; Sound refuses it for streams.
  virtual bool SetPosition(int bytes) = 0;
  virtual bool GetPosition(int& bytes) = 0;
  // The PCM length in bytes.
  virtual bool GetLength(uint32_t& bytes) = 0;
};

using SoundPtr = AudioPtr<ISound>;

}  // namespace Audio
