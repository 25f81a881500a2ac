#pragma once
// Measures this machine: the processor clock from the time-stamp counter against
// the monotonic clock over 50 ms (at the highest priority allowed, on one
// processor), and the total physical memory.

#include <cstdint>

#include "config/IMachineProbe.h"

class HostMachineProbe : public IMachineProbe {
 public:
  static constexpr int kMeasureMilliseconds = 50;

  int MeasureCpuMhz() override;
  int GetTotalMemoryMb() override;

  // MHz from counter ticks over a time: hertz truncated to a whole number, then
  // divided by 1000000; 0 for no time.
  static int CpuMhzFrom(uint64_t ticks, double seconds);
  // (bytes shifted right by 20) + 1, at most the largest int.
  static int MemoryMbFrom(uint64_t bytes);
};
