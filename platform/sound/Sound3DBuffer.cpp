/*
 * Edits the 3D settings that live in a sound buffer. This object holds no settings of its own,
 * only a shared reference that keeps the buffer alive, so all interfaces queried from one buffer
 * see the same values. Setters go through Defer into the pending set, and the listener's commit
 * copies that to the committed set. Both sets are guarded by the device's mutex.
 */
#include "platform/sound/Sound3DBuffer.h"

#include <cmath>

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace Platform {

namespace {

// Zero, negative, infinite and NaN distances are refused.
bool ValidDistance(float d) { return std::isfinite(d) && d > 0.0f; }
bool ValidVector(const SoundVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Fields are checked one by one and not against each other, so the order in which a caller sets
// the two distances does not matter.
bool ValidParams(const Buffer3DParams& p) {
  return ValidVector(p.position) && ValidVector(p.velocity) && ValidVector(p.coneOrientation) &&
         p.insideConeAngle <= kConeAngleFull && p.outsideConeAngle <= kConeAngleFull &&
         p.coneOutsideVolume >= SoundBuffer::kVolumeMin && p.coneOutsideVolume <= SoundBuffer::kVolumeMax &&
         ValidDistance(p.minDistance) && ValidDistance(p.maxDistance) && p.mode <= kMode3DDisabled;
}

}  // namespace

SoundResult Sound3DBuffer::Query(const std::shared_ptr<SoundBuffer>& buffer, std::shared_ptr<Sound3DBuffer>& out) {
  // Cleared first, so a failed query leaves the caller with null, not an older interface.
  out.reset();
  if (!buffer || buffer->IsPrimary() || !(buffer->desc_.flags & kBufferCtrl3D)) return kDsErrNoInterface;
  out.reset(new Sound3DBuffer(buffer));
  return kDsOk;
}

// Applies a change to a copy of the pending set and stores the copy only if the whole set is
// valid. A refused value therefore leaves the earlier settings as they were. The change runs with
// the device mutex held, so it should only assign fields.
template <typename Change>
SoundResult Sound3DBuffer::Defer(Change change) {
  std::lock_guard lock(buffer_->device_->mutex_);
  Buffer3DParams next = buffer_->pending3D_;
  change(next);
  if (!ValidParams(next)) return kDsErrInvalidParam;
  buffer_->pending3D_ = next;
  return kDsOk;
}

SoundResult Sound3DBuffer::SetAllParameters(const Buffer3DParams& params) {
  return Defer([&](Buffer3DParams& p) { p = params; });
}

SoundResult Sound3DBuffer::GetAllParameters(Buffer3DParams& params) const {
  std::lock_guard lock(buffer_->device_->mutex_);
  params = buffer_->pending3D_;
  return kDsOk;
}

SoundResult Sound3DBuffer::SetPosition(const SoundVector& position) {
  return Defer([&](Buffer3DParams& p) { p.position = position; });
}

SoundResult Sound3DBuffer::SetVelocity(const SoundVector& velocity) {
  return Defer([&](Buffer3DParams& p) { p.velocity = velocity; });
}

SoundResult Sound3DBuffer::SetConeAngles(uint32_t inside, uint32_t outside) {
  // Both angles go in one change, so a commit cannot fall between them.
  return Defer([&](Buffer3DParams& p) {
    p.insideConeAngle = inside;
    p.outsideConeAngle = outside;
  });
}

SoundResult Sound3DBuffer::SetConeOrientation(const SoundVector& orientation) {
  return Defer([&](Buffer3DParams& p) { p.coneOrientation = orientation; });
}

SoundResult Sound3DBuffer::SetConeOutsideVolume(int32_t hundredthsDb) {
  return Defer([&](Buffer3DParams& p) { p.coneOutsideVolume = hundredthsDb; });
}

SoundResult Sound3DBuffer::SetMinDistance(float distance) {
  return Defer([&](Buffer3DParams& p) { p.minDistance = distance; });
}

SoundResult Sound3DBuffer::SetMaxDistance(float distance) {
  return Defer([&](Buffer3DParams& p) { p.maxDistance = distance; });
}

SoundResult Sound3DBuffer::SetMode(uint32_t mode) {
  return Defer([&](Buffer3DParams& p) { p.mode = mode; });
}

Buffer3DParams Sound3DBuffer::Committed() const {
  // Returned by value under the lock, so a commit on another thread cannot alter it halfway
  // through the copy.
  std::lock_guard lock(buffer_->device_->mutex_);
  return buffer_->committed3D_;
}

}  // namespace Platform
