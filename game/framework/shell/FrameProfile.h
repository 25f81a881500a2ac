#pragma once
// Where the time of the frames went: the update part (clocks, periodic tasks,
// node switch, sound, node update), the drawing and the presentation, summed
// over the frames since the last reset.

#include <cstdint>

struct FrameProfile {
  int64_t frames = 0;
  int64_t updateNs = 0;
  int64_t drawNs = 0;
  int64_t presentNs = 0;

  void Reset() { *this = FrameProfile(); }
};
