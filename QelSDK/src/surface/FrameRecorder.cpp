/*
 * Keeps the record of the frame being decided and that of the frame last shown, and compares them
 * to tell whether drawing is needed.
 */
#include "QelSDK/src/surface/FrameRecorder.h"

namespace Qel {

FrameRecorder::FrameRecorder() { shown_.MarkIncomplete(); }

DrawingSurface* FrameRecorder::Begin(DisplayDevice& display) {
  current_.Clear();
  standIn_.emplace();
  standIn_->Begin(&current_, display.GetWidth(), display.GetHeight(), display.GetPixelFormat());
  return &*standIn_;
}

bool FrameRecorder::Differs(const DisplayDevice& display) {
  standIn_.reset();
  display.RecordPresentation(current_);
  const bool stale = display.IsScreenStale();
  const bool differs = stale || !current_.SameAs(shown_);
  changedAreaKnown_ = differs && !stale && current_.ChangedArea(shown_, changedArea_);
  return differs;
}

// The old shown record lands in current_, where the next Begin clears it.
void FrameRecorder::Presented() { shown_.Swap(current_); }

void FrameRecorder::Forget() { shown_.MarkIncomplete(); }

void FrameRecorder::SetPlacesRecorded(bool recorded) {
  current_.SetPlacesRecorded(recorded);
  shown_.SetPlacesRecorded(recorded);
}

}  // namespace Qel
