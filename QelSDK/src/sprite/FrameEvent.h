#pragma once
// Something that happens when a frame track reaches a frame: a random hold, a
// sound, a named sound trigger.

#include <memory>

namespace Qel {

class FrameTrack;

class FrameEvent {
 public:
  explicit FrameEvent(FrameTrack* owner = nullptr) : owner_(owner) {}
  virtual ~FrameEvent() = default;
  FrameEvent(const FrameEvent&) = delete;
  FrameEvent& operator=(const FrameEvent&) = delete;

  // The frame starts at frameStart and lasts frameDuration ms; the track stands
  // at `time`. True makes the track stop advancing at this frame.
  virtual bool Fire(int frameStart, int frameDuration, int time);

  FrameTrack* GetOwner() const { return owner_; }
  void SetOwner(FrameTrack* owner) { owner_ = owner; }

 private:
  FrameTrack* owner_;  // not owned; may be null
};

using FrameEventPtr = std::shared_ptr<FrameEvent>;

}  // namespace Qel
