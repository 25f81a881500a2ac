/*
 * Keeps a list of frames beside a list of start times and turns a time into the current frame.
 * SetTime does most of the work: it finds the frame for the time, steps to it while firing events,
 * then reports changed bounds to the owning animation and a changed index to observers. SeekFrame
 * moves the index at once and leaves a flag that the next SetTime consumes.
 */
#include "QelSDK/src/sprite/FrameTrack.h"

#include <algorithm>
#include <cstdint>

#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/sprite/Animation.h"

namespace Qel {

FrameTrack::~FrameTrack() {
  for (Frame& frame : frames_) {
    for (FrameEventPtr& event : frame.events) {
      // Clones share the events, so one may already belong to another track.
      if (event && event->GetOwner() == this) event->SetOwner(nullptr);
    }
  }
}

void FrameTrack::InsertFrame(int index, int duration, const Frame& frame) {
  if (startTimes_.empty()) startTimes_.push_back(0);
  const int count = GetFrameCount();
  if (index < 0 || index > count) index = count;
  duration = std::max(duration, 0);
  const auto at = static_cast<size_t>(index);
  // Duplicates the start at the insertion point, then shifts everything after the new frame.
  // Starts {0, 100, 200} with 50 inserted at 1 become {0, 100, 100, 200}, then {0, 100, 150, 250}.
  // The list stays one entry longer than the frames.
  startTimes_.insert(startTimes_.begin() + static_cast<std::ptrdiff_t>(at), startTimes_[at]);
  for (size_t k = at + 1; k < startTimes_.size(); ++k) {
    startTimes_[k] = static_cast<int>(std::min<int64_t>(int64_t{startTimes_[k]} + duration, INT32_MAX));
  }
  frames_.insert(frames_.begin() + static_cast<std::ptrdiff_t>(at), frame);
  if (Animation* owner = GetOwner()) owner->OnTrackDurationGrown(this, duration);
}

const FrameTrack::Frame* FrameTrack::GetFrame(int index) const {
  if (index < 0 || index >= GetFrameCount()) return nullptr;
  return &frames_[static_cast<size_t>(index)];
}

void FrameTrack::SeekFrame(int frame) {
  if (frame < 0 || frame >= GetFrameCount() || frame == current_) return;
  const int old = current_ < 0 ? 0 : current_;
  const Rect oldRect = GetFrameBounds();
  current_ = frame;
  if (Animation* owner = GetOwner()) owner->OnTrackBoundsChanged(this, oldRect);
  // Going from a frame starting at 0 to one starting at 200 shifts by -200.
  ShiftTime(startTimes_[static_cast<size_t>(old)] - startTimes_[static_cast<size_t>(frame)]);
  seeking_ = true;
}

void FrameTrack::Reset() {
  current_ = -1;
  seeking_ = false;
}

void FrameTrack::FireEvents(int frame, int time, bool* stop) {
  const auto k = static_cast<size_t>(frame);
  const int frameStart = startTimes_[k];
  const int frameDuration = startTimes_[k + 1] - startTimes_[k];
  // A copy: an event may change the track's frames.
  const std::vector<FrameEventPtr> events = frames_[k].events;
  for (const FrameEventPtr& event : events) {
    // A stop request does not skip the frame's remaining events.
    if (event && event->Fire(frameStart, frameDuration, time) && stop) *stop = true;
  }
}

int FrameTrack::SetTime(int t) {
  t = std::max(t, 0);
  const int oldIndex = current_;
  const Rect oldRect = GetFrameBounds();
  const int count = GetFrameCount();
  // The last frame whose start is <= t.
  const auto first = startTimes_.begin();
  // The closing duration entry is left out of the search, so a time past the end gives the last
  // frame. With starts {0, 100, 100, 250}, t = 100 gives frame 2; the advance still passes
  // zero-length frame 1 and fires its events.
  const int target = count == 0 ? -1 : static_cast<int>(std::upper_bound(first, first + count, t) - first) - 1;
  if (target == current_ && !seeking_) return current_;

  if (current_ < target && !seeking_) {
    bool stop = false;
    while (current_ < target && !stop) {
      const int reached = ++current_;
      FireEvents(reached, t, &stop);
      // An event that stopped, replayed or moved the track ends the advance:
      // the frame it left the track on stands.
      if (current_ != reached) break;
    }
  } else {
    // After a seek the sought frame stands whatever t says, for this one call.
    if (!seeking_) current_ = target;
    seeking_ = false;
    if (current_ >= 0) FireEvents(current_, t, nullptr);
  }

  if (GetFrameBounds() != oldRect) {
    if (Animation* owner = GetOwner()) owner->OnTrackBoundsChanged(this, oldRect);
  }
  if (current_ != oldIndex) {
    int index = current_;
    Notify(ObserverCategory::kFrame, FrameMessage::kChanged, reinterpret_cast<std::intptr_t>(&index));
  }
  return current_;
}

Rect FrameTrack::GetFrameBounds() const {
  const Frame* frame = GetFrame(current_);
  if (!frame) return Rect();
  Rect rect(frame->offset, frame->offset);
  if (frame->image) {
    rect.SetWidth(frame->image->GetWidth());
    rect.SetHeight(frame->image->GetHeight());
  }
  return rect;
}

void FrameTrack::Draw(DrawingSurface* target, const Rect* clip, const Point& at) {
  const Frame* frame = GetFrame(current_);
  if (!target || !frame || !frame->image) return;
  Rect area = GetFrameBounds();
  Point destination = at;
  if (clip) {
    Rect::Intersect(*clip, area, area);
    if (area.Width() <= 0 || area.Height() <= 0) return;
    // Blit takes the area in image coordinates, while the destination moves by the gap between
    // clip and visible part. With offset 10 and clip left 0 the destination moves by 10; with clip
    // left 15 it stays and the image is read from column 5.
    destination += Point(area.left - clip->left, area.top - clip->top);
  }
  area -= frame->offset;
  frame->image->Blit(target, &area, destination);
}

std::shared_ptr<FrameTrack> FrameTrack::Clone() const {
  auto copy = std::make_shared<FrameTrack>();
  copy->startTimes_ = startTimes_;
  copy->frames_ = frames_;
  return copy;
}

}  // namespace Qel
