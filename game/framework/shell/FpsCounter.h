#pragma once
// Frames per second, measured over groups of ten frames against the system
// clock: the first group only records its end time, every later group gives
// 10000 / (milliseconds the ten frames took).

class FpsCounter {
 public:
  virtual ~FpsCounter() = default;

  // Counts one drawn frame; `now` is the system clock's time in ms.
  void FrameDone(int now);

  int GetTotalFrames() const { return totalFrames_; }
  float GetFps() const { return fps_; }

 private:
  int totalFrames_ = 0;
  int framesSinceMeasure_ = 0;
  int lastMeasureTime_ = -1;
  bool measured_ = false;
  float fps_ = 0.0f;
};
