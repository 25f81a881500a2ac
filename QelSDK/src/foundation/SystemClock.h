#pragma once
// The process-wide source of real time. A SystemClock registers itself while it
// lives; every clock built without a source runs on the registered one.
//
// The real clock (a Win::WinSystemClock) is built before main and lives until the
// process exits. A clock built later (a ManualSystemClock in tests or a headless
// run) takes its place. Destroying the registered clock leaves none registered:
// GetSystemClock returns null until another system clock is built.

#include "QelSDK/src/foundation/TimeSource.h"

namespace Qel {

class SystemClock : public TimeSource {
 public:
  SystemClock();
  ~SystemClock() override;
  SystemClock(const SystemClock&) = delete;
  SystemClock& operator=(const SystemClock&) = delete;
};

// The registered system clock, or null when none lives.
SystemClock* GetSystemClock();

}  // namespace Qel
