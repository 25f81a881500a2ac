#pragma once
// Where the time of the frames went: the update part (clocks, periodic tasks,
// node switch, sound, node update), the drawing (with the decision whether
// the frame is drawn at all) and the presentation, summed over the frames
// since the last reset, and how many frames were like the one on screen and
// went undrawn.

#include <cstdint>

struct FrameProfile {
  int64_t frames = 0;
  int64_t updateNs = 0;
  int64_t drawNs = 0;
  int64_t presentNs = 0;
  int64_t unchangedFrames = 0;

  void Reset() { *this = FrameProfile(); }
};
