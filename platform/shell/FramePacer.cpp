/*
 * Holds the calling thread to a fixed frame rate with one shared deadline that each paced frame
 * sleeps to and then moves on by a period; a zero deadline means the next call starts a new
 * schedule.
 */
#include "platform/shell/FramePacer.h"

#include <chrono>
#include <thread>

namespace Platform {
namespace {

using Clock = std::chrono::steady_clock;

bool gEnabled = true;
Clock::duration gPeriod = std::chrono::microseconds(1000000 / 60);
Clock::time_point gNext{};

}  // namespace

void FramePacer::SetEnabled(bool enabled) {
  gEnabled = enabled;
  gNext = Clock::time_point{};
}

bool FramePacer::IsEnabled() { return gEnabled; }

void FramePacer::SetFramesPerSecond(int fps) {
  if (fps <= 0) return;
  gPeriod = std::chrono::microseconds(1000000 / fps);
  gNext = Clock::time_point{};
}

void FramePacer::Pace() {
  if (!gEnabled) return;
  const Clock::time_point now = Clock::now();
  if (gNext == Clock::time_point{} || now >= gNext + gPeriod) {
    // First frame, or far behind: start the schedule from here.
    gNext = now + gPeriod;
    return;
  }
  // A frame late by less than one period skips the sleep, yet the deadline still moves by one
  // period.
  if (now < gNext) std::this_thread::sleep_until(gNext);
  gNext += gPeriod;
}

}  // namespace Platform
