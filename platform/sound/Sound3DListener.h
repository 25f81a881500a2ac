#pragma once
// The listener of a sound device, taken from its primary buffer. Setters are
// deferred like those of the 3D buffers; CommitDeferredSettings makes the
// listener's and every 3D buffer's pending settings the ones the mixer uses.

#include <memory>

#include "platform/sound/Sound3DParams.h"
#include "platform/sound/SoundResult.h"

namespace Platform {

class SoundBuffer;
class SoundDevice;

class Sound3DListener {
 public:
  // kDsErrNoInterface unless `primary` is a primary buffer made with 3D control.
  static SoundResult Query(const std::shared_ptr<SoundBuffer>& primary, std::shared_ptr<Sound3DListener>& out);

  SoundResult SetAllParameters(const ListenerParams& params);
  SoundResult GetAllParameters(ListenerParams& params) const;
  SoundResult SetPosition(const SoundVector& position);
  SoundResult SetVelocity(const SoundVector& velocity);
  SoundResult SetOrientation(const SoundVector& front, const SoundVector& top);
  SoundResult SetDistanceFactor(float factor);
  SoundResult SetDopplerFactor(float factor);
  SoundResult SetRolloffFactor(float factor);
  SoundResult CommitDeferredSettings();
  ListenerParams Committed() const;

 private:
  explicit Sound3DListener(std::shared_ptr<SoundDevice> device) : device_(std::move(device)) {}
  template <typename Change>
  SoundResult Defer(Change change);

  std::shared_ptr<SoundDevice> device_;
};

}  // namespace Platform
