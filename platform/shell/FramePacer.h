#pragma once
// Keeps the game from running frames faster than the screen can show: after
// each frame, drawn or not, Pace sleeps until the next tick of a fixed frame period
// (60 per second unless set otherwise). A frame that overran its period is not
// made up for: the schedule restarts from now. Headless runs and benchmarks
// switch pacing off. Main thread only.

namespace Platform {

class FramePacer {
 public:
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  static void SetFramesPerSecond(int fps);
  // Waits for the next frame tick (nothing while disabled).
  static void Pace();
};

}  // namespace Platform
