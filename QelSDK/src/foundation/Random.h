#pragma once
// The game's one random generator: a linear congruential generator
// (state = state * 214013 + 2531011) whose draws are bits 16 to 30 of the
// state, 0 to 32767. One process-wide instance serves the whole game; the
// entry point seeds it with the time, tests and headless runs with a fixed
// value so that every random pause and choice repeats. Main thread only.

#include <cstdint>

namespace Qel {

class Random {
 public:
  static constexpr int kMax = 32767;

  explicit Random(uint32_t seed = 1) : state_(seed) {}

  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t GetState() const { return state_; }

  // One draw, 0 to kMax.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
  }

 private:
  uint32_t state_;
};

// The process-wide generator (seed 1 until seeded).
Random& GetRandom();

}  // namespace Qel
