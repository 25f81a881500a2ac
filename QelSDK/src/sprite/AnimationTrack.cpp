/*
 * Links a track to its animation: OnDetach runs while owner_ is still set, OnAttach after it has
 * changed, even to null.
 */
#include "QelSDK/src/sprite/AnimationTrack.h"

#include "QelSDK/src/sprite/Animation.h"

namespace Qel {

void AnimationTrack::ShiftTime(int ms) {
  if (owner_) owner_->ShiftStartTime(ms);
}

void AnimationTrack::SetOwner(Animation* owner) {
  if (owner == owner_) return;
  if (owner_) owner_->RemoveTrack(this);
  owner_ = owner;
  OnAttach(owner);
}

void AnimationTrack::Detach() {
  if (!owner_) return;
  OnDetach();
  owner_ = nullptr;
}

}  // namespace Qel
