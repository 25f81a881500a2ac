#pragma once
// The 3D interface of a sound buffer made with 3D control. Every setter is
// deferred: it takes effect at the next commit of the device's listener
// (Sound3DListener::CommitDeferredSettings), which commits all buffers at once.
// Getters answer the values set last, committed or not.

#include <cstdint>
#include <memory>

#include "platform/sound/Sound3DParams.h"
#include "platform/sound/SoundResult.h"

namespace Platform {

class SoundBuffer;

class Sound3DBuffer {
 public:
  // kDsErrNoInterface for a buffer made without 3D control.
  static SoundResult Query(const std::shared_ptr<SoundBuffer>& buffer, std::shared_ptr<Sound3DBuffer>& out);

  SoundResult SetAllParameters(const Buffer3DParams& params);
  SoundResult GetAllParameters(Buffer3DParams& params) const;
  SoundResult SetPosition(const SoundVector& position);
  SoundResult SetVelocity(const SoundVector& velocity);
  SoundResult SetConeAngles(uint32_t inside, uint32_t outside);
  SoundResult SetConeOrientation(const SoundVector& orientation);
  SoundResult SetConeOutsideVolume(int32_t hundredthsDb);
  SoundResult SetMinDistance(float distance);
  SoundResult SetMaxDistance(float distance);
  SoundResult SetMode(uint32_t mode);
  // What the mixer uses now (the last commit).
  Buffer3DParams Committed() const;

 private:
  explicit Sound3DBuffer(std::shared_ptr<SoundBuffer> buffer) : buffer_(std::move(buffer)) {}
  template <typename Change>
  SoundResult Defer(Change change);

  std::shared_ptr<SoundBuffer> buffer_;
};

}  // namespace Platform
