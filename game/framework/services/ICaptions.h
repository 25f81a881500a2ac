#pragma once
// The captions a captioned sound shows its line on: the entry of an id for the
// sound's length, and taking it down. ClosedCaption
// (game/framework/dialogue/ClosedCaption.h) is the one the game draws.

class ICaptions {
 public:
  virtual ~ICaptions() = default;

  // Shows the entry's text for a sound of that length.
  virtual void Show(int id, int durationMs) = 0;
  // Hides the caption and stops paging.
  virtual void Stop() = 0;
};
