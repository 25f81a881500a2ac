#pragma once
// Tells, before a frame is drawn, whether it can differ from the frame on
// screen. The frame is first drawn onto a RecordingSurface standing in for the
// back buffer, which moves no pixel, and the record it leaves (with what the
// display adds at Present) is compared with the record of the frame last
// presented. A frame that cannot differ is neither drawn nor presented.
//
//   DrawingSurface* standIn = recorder.Begin(display);
//   DrawTheFrame(standIn);
//   if (recorder.Differs(display)) {
//     display.LimitFrame(recorder.GetChangedArea());
//     DrawTheFrame(display.GetBackBuffer());  // and present it
//     presented ? recorder.Presented() : recorder.Forget();
//   }

#include <optional>

#include "QelSDK/src/surface/DisplayDevice.h"
#include "QelSDK/src/surface/DrawingSurface.h"
#include "QelSDK/src/surface/FrameRecord.h"
#include "QelSDK/src/surface/RecordingSurface.h"

namespace Qel {

class FrameRecorder {
 public:
  FrameRecorder();
  FrameRecorder(const FrameRecorder&) = delete;
  FrameRecorder& operator=(const FrameRecorder&) = delete;

  // Starts the record of the coming frame: the surface to draw it on, shaped
  // like the display's back buffer, valid until Differs.
  DrawingSurface* Begin(DisplayDevice& display);
  // Ends the record with what the display adds at Present. True when the frame
  // may differ from the one on screen: its record differs from the shown one
  // or is incomplete, nothing was presented yet, or the screen is stale.
  bool Differs(const DisplayDevice& display);
  // After Differs: the part of the screen in which the frame can differ from
  // the one shown, or null when that may be anywhere (nothing shown yet, a
  // stale screen, a record that cannot be compared part by part).
  const Rect* GetChangedArea() const { return changedAreaKnown_ ? &changedArea_ : nullptr; }
  // The frame recorded last is now on screen.
  void Presented();
  // The screen shows no recorded frame (a frame that began drawing did not
  // reach it): the next frame is drawn.
  void Forget();

  // The record of the frame being decided (tests look at it).
  const FrameRecord& GetRecord() const { return current_; }
  // Tests only: destinations of copies and blits left out of the records.
  void SetPlacesRecorded(bool recorded);

 private:
  // Lives from Begin to Differs only: a surface held beyond a frame could
  // outlive the engine's registries in an object that lives as long as the
  // program.
  std::optional<RecordingSurface> standIn_;
  FrameRecord current_;
  FrameRecord shown_;
  Rect changedArea_;
  bool changedAreaKnown_ = false;
};

}  // namespace Qel
