#pragma once
// A track of frames: each frame shows an image at an offset in the
// animation's space for a duration, and fires its events when it is reached.
// Frame k runs from startTimes[k] to startTimes[k + 1]; the last start time is
// the track's duration.

#include <memory>
#include <vector>

#include "QelSDK/src/geometry/Point.h"
#include "QelSDK/src/sprite/AnimationTrack.h"
#include "QelSDK/src/sprite/FrameEvent.h"
#include "QelSDK/src/surface/DrawingSurface.h"

namespace Qel {

class FrameTrack : public AnimationTrack {
 public:
  static constexpr uint32_t kType = FourCC("fame");

  struct Frame {
    DrawingSurfacePtr image;  // may be empty: the frame draws nothing
    Point offset;             // the image's top-left in the animation's space
    std::vector<FrameEventPtr> events;
  };

  FrameTrack() : AnimationTrack(kType) {}
  // Events still naming this track as their owner forget it.
  ~FrameTrack() override;

  // Inserts a frame before `index` (a negative index or one past the end
  // appends); a negative duration counts as 0.
  void InsertFrame(int index, int duration, const Frame& frame);
  int GetFrameCount() const { return static_cast<int>(frames_.size()); }
  const Frame* GetFrame(int index) const;
  const std::vector<int>& GetStartTimes() const { return startTimes_; }
  // -1 = none.
  int GetCurrentFrame() const { return current_; }

  // Moves to a frame and the animation's clock to its start; the next SetTime
  // keeps it and fires its events. Frames out of range are refused.
  void SeekFrame(int frame);
  void Reset();

  void Start() override { SetTime(0); }
  void Stop() override { Reset(); }
  // Moves to the frame of time t. Forward, every frame passed fires its
  // events, up to t or to an event that holds the frame; an event that stops,
  // replays or moves the track ends the advance where it left the track.
  // Backward (a wrap, or after a seek), the frame landed on fires its events.
  int SetTime(int t) override;
  void Draw(DrawingSurface* target, const Rect* clip, const Point& at) override;
  int GetDuration() const override { return startTimes_.empty() ? 0 : startTimes_.back(); }
  void GetBounds(Rect& out) const override { out = GetFrameBounds(); }
  // The current frame's rect: its offset and image size (an empty rect at the
  // offset without an image); the empty rect without a current frame.
  Rect GetFrameBounds() const;

  // Same frames and start times (images and events shared), no owner, no
  // current frame.
  std::shared_ptr<FrameTrack> Clone() const;

 private:
  void FireEvents(int frame, int time, bool* stop);

  std::vector<int> startTimes_;
  std::vector<Frame> frames_;
  int current_ = -1;
  bool seeking_ = false;
};

using FrameTrackPtr = std::shared_ptr<FrameTrack>;

}  // namespace Qel
