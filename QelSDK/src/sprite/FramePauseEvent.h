#pragma once
// Holds its frame for a random time: when the frame is reached, the animation
// pauses with its clock turned back to the frame's start, and resumes after
// minMs to maxMs (both inclusive) on the animation's clock, so the frame then
// shows for its full duration. Nothing happens unless minMs < maxMs.

#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/sprite/FrameEvent.h"

namespace Qel {

class FramePauseEvent : public FrameEvent, public Periodical {
 public:
  FramePauseEvent(FrameTrack* owner, int minMs, int maxMs) : FrameEvent(owner), minMs_(minMs), maxMs_(maxMs) {}

  bool Fire(int frameStart, int frameDuration, int time) override;
  // Resumes the animation once its clock reaches the resume time.
  int Update() override;

  int GetMinimum() const { return minMs_; }
  int GetMaximum() const { return maxMs_; }
  // -1 while not holding.
  int GetResumeTime() const { return resumeAt_; }

 private:
  int minMs_;
  int maxMs_;
  int resumeAt_ = -1;
};

}  // namespace Qel
