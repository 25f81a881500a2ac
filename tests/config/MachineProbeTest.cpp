/*
 * Checks the arithmetic behind the machine figures with fixed inputs, then takes one real
 * measurement that can only be held to loose bounds.
 */
#include <gtest/gtest.h>

#include <climits>

#include "config/HostMachineProbe.h"

namespace {

TEST(MachineProbe, MegahertzFromTicksTruncates) {
  // 40,000,000 ticks in 0.05 s are 800,000,000 a second, or 800 MHz; one tick less truncates to
  // 799.
  EXPECT_EQ(800, HostMachineProbe::CpuMhzFrom(40'000'000, 0.05));
  EXPECT_EQ(799, HostMachineProbe::CpuMhzFrom(39'999'999, 0.05));
  EXPECT_EQ(2400, HostMachineProbe::CpuMhzFrom(120'000'049, 0.05));
  EXPECT_EQ(0, HostMachineProbe::CpuMhzFrom(1'000, 0.0));
  EXPECT_EQ(0, HostMachineProbe::CpuMhzFrom(1'000, -1.0));
  EXPECT_EQ(0, HostMachineProbe::CpuMhzFrom(UINT64_MAX, 1e-9));  // a counter that went wild
}

TEST(MachineProbe, MegabytesAddOne) {
  EXPECT_EQ(1, HostMachineProbe::MemoryMbFrom(0));
  // 255 whole megabytes plus one give 256, and the odd 1000 bytes below change nothing. Results
  // too large for an int stop at INT_MAX.
  EXPECT_EQ(256, HostMachineProbe::MemoryMbFrom(255ull << 20));
  EXPECT_EQ(256, HostMachineProbe::MemoryMbFrom((255ull << 20) + 1000));
  EXPECT_EQ(INT_MAX, HostMachineProbe::MemoryMbFrom(UINT64_MAX));
}

TEST(MachineProbe, MeasuresThisMachine) {
  HostMachineProbe probe;
  const int mhz = probe.MeasureCpuMhz();
  // 0 only where there is no time-stamp counter; otherwise a plausible clock.
  if (mhz != 0) {
    EXPECT_GT(mhz, 50);
    EXPECT_LT(mhz, 20000);
  }
  // Even zero bytes count as 1, so only a larger figure proves that memory was found.
  EXPECT_GT(probe.GetTotalMemoryMb(), 1);
}

}  // namespace
