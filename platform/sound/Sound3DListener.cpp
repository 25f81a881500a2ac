/*
 * Edits the listener settings that live in the sound device and publishes all deferred 3D
 * settings. Setters go through Defer, which validates a changed copy of the pending listener
 * before storing it. CommitDeferredSettings then copies pending to committed for the listener and
 * the device's registered 3D buffers. The device's mutex guards both sets.
 */
#include "platform/sound/Sound3DListener.h"

#include <cmath>

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace Platform {

namespace {

constexpr float kMaxFactor = 10.0f;  // doppler and rolloff factors

bool ValidVector(const SoundVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool ValidFactor(float f) { return std::isfinite(f) && f >= 0.0f && f <= kMaxFactor; }

// Front and top must have some length because they give directions; they need be neither unit
// length nor perpendicular. The distance factor must be above zero, while rolloff and doppler may
// be zero, up to kMaxFactor.
bool ValidParams(const ListenerParams& p) {
  return ValidVector(p.position) && ValidVector(p.velocity) && ValidVector(p.front) && ValidVector(p.top) &&
         p.front.Length() > 0.0f && p.top.Length() > 0.0f && std::isfinite(p.distanceFactor) &&
         p.distanceFactor > 0.0f && ValidFactor(p.rolloffFactor) && ValidFactor(p.dopplerFactor);
}

}  // namespace

SoundResult Sound3DListener::Query(const std::shared_ptr<SoundBuffer>& primary, std::shared_ptr<Sound3DListener>& out) {
  out.reset();
  if (!primary || !primary->IsPrimary() || !(primary->desc_.flags & kBufferCtrl3D)) return kDsErrNoInterface;
  // The listener keeps the device, not the primary buffer, so it stays usable after the caller
  // releases that buffer.
  out.reset(new Sound3DListener(primary->device_));
  return kDsOk;
}

// Works on a copy, so a value that fails validation leaves the pending listener unchanged and the
// caller gets kDsErrInvalidParam.
template <typename Change>
SoundResult Sound3DListener::Defer(Change change) {
  std::lock_guard lock(device_->mutex_);
  ListenerParams next = device_->pendingListener_;
  change(next);
  if (!ValidParams(next)) return kDsErrInvalidParam;
  device_->pendingListener_ = next;
  return kDsOk;
}

SoundResult Sound3DListener::SetAllParameters(const ListenerParams& params) {
  return Defer([&](ListenerParams& p) { p = params; });
}

SoundResult Sound3DListener::GetAllParameters(ListenerParams& params) const {
  std::lock_guard lock(device_->mutex_);
  params = device_->pendingListener_;
  return kDsOk;
}

SoundResult Sound3DListener::SetPosition(const SoundVector& position) {
  return Defer([&](ListenerParams& p) { p.position = position; });
}

SoundResult Sound3DListener::SetVelocity(const SoundVector& velocity) {
  return Defer([&](ListenerParams& p) { p.velocity = velocity; });
}

SoundResult Sound3DListener::SetOrientation(const SoundVector& front, const SoundVector& top) {
  // Set together, so no commit can pair a new front with an old top.
  return Defer([&](ListenerParams& p) {
    p.front = front;
    p.top = top;
  });
}

SoundResult Sound3DListener::SetDistanceFactor(float factor) {
  return Defer([&](ListenerParams& p) { p.distanceFactor = factor; });
}

SoundResult Sound3DListener::SetDopplerFactor(float factor) {
  return Defer([&](ListenerParams& p) { p.dopplerFactor = factor; });
}

SoundResult Sound3DListener::SetRolloffFactor(float factor) {
  return Defer([&](ListenerParams& p) { p.rolloffFactor = factor; });
}

SoundResult Sound3DListener::CommitDeferredSettings() {
  // One lock spans the whole commit, so no other holder of the mutex sees the new listener with
  // old buffer settings.
  std::lock_guard lock(device_->mutex_);
  device_->committedListener_ = device_->pendingListener_;
  // These are raw pointers; a buffer's destructor takes itself off under the same mutex. The
  // pending sets are copied and kept, so later setters build on them.
  for (SoundBuffer* buffer : device_->buffers3D_) buffer->committed3D_ = buffer->pending3D_;
  return kDsOk;
}

ListenerParams Sound3DListener::Committed() const {
  std::lock_guard lock(device_->mutex_);
  return device_->committedListener_;
}

}  // namespace Platform
