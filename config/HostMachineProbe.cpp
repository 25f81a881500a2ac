/*
 * Obtains raw figures from the platform and passes them to static functions that do the
 * arithmetic, so the conversions can be used without the hardware. A figure too large for int is
 * held at its maximum.
 */
#include "config/HostMachineProbe.h"

#include <chrono>
#include <limits>
#include <thread>

#include "platform/machine/HostMachine.h"
#include "platform/machine/TimeCriticalScope.h"

int HostMachineProbe::MeasureCpuMhz() {
  if (!Platform::HasTimeStampCounter()) return 0;
  using Clock = std::chrono::steady_clock;
  Clock::time_point start, end;
  uint64_t startTicks = 0, endTicks = 0;
  {
    const Platform::TimeCriticalScope critical;
    // Clock first, counter second, at both ends, so the two intervals are offset alike and cover
    // nearly the same time.
    start = Clock::now();
    startTicks = Platform::ReadTimeStampCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(kMeasureMilliseconds));
    end = Clock::now();
    endTicks = Platform::ReadTimeStampCounter();
  }
  // Uses the time that really passed, since a sleep may last longer than asked.
  const double seconds = std::chrono::duration<double>(end - start).count();
  return CpuMhzFrom(endTicks - startTicks, seconds);
}

int HostMachineProbe::GetTotalMemoryMb() { return MemoryMbFrom(Platform::TotalPhysicalMemoryBytes()); }

int HostMachineProbe::CpuMhzFrom(uint64_t ticks, double seconds) {
  if (!(seconds > 0.0)) return 0;
  const double hertz = static_cast<double>(ticks) / seconds;
  // Written as a negation so that NaN is refused too; it also keeps the cast below in range.
  if (!(hertz < 9.0e18)) return 0;  // no clock runs that fast: a broken counter
  const int64_t mhz = static_cast<int64_t>(hertz) / 1000000;
  return mhz > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(mhz);
}

int HostMachineProbe::MemoryMbFrom(uint64_t bytes) {
  // 512 MB gives 512 + 1 = 513, and 0 bytes gives 1.
  const uint64_t mb = (bytes >> 20) + 1;
  return mb > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(mb);
}
