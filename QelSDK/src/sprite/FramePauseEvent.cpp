/*
 * Pauses the owning animation and watches its clock for a randomly chosen time. Fire sets
 * resumeAt_ and starts the periodical; Update stops it and lets the animation run again.
 */
#include "QelSDK/src/sprite/FramePauseEvent.h"

#include <cstdint>

#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/sprite/Animation.h"
#include "QelSDK/src/sprite/FrameTrack.h"

namespace Qel {
namespace {

Animation* OwnerAnimation(const FrameEvent& event) {
  FrameTrack* track = event.GetOwner();
  return track ? track->GetOwner() : nullptr;
}

}  // namespace

bool FramePauseEvent::Fire(int frameStart, int, int time) {
  if (minMs_ >= maxMs_) return false;
  Animation* animation = OwnerAnimation(*this);
  if (!animation) return false;
  const int64_t span = int64_t{maxMs_} - minMs_ + 1;
  // With bounds 100 and 300 the span is 201, so at clock 1000 the hold ends between 1100 and 1300.
  resumeAt_ = static_cast<int>(minMs_ + int64_t{animation->GetTime()} + GetRandom().Next() % span);
  animation->Pause(true);
  animation->AddPausedTime(time - frameStart);
  Start();
  return true;
}

int FramePauseEvent::Update() {
  Animation* animation = OwnerAnimation(*this);
  // Without a track or animation there is nothing to resume, so only the hold is ended.
  if (!animation) {
    resumeAt_ = -1;
    Stop();
    return 0;
  }
  if (animation->GetTime() >= resumeAt_) {
    resumeAt_ = -1;
    Stop();
    animation->Pause(false);
  }
  return 0;
}

}  // namespace Qel
