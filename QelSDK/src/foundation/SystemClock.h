#pragma once
// The process-wide source of real time. A SystemClock registers itself while it
// lives; every clock built without a source runs on the registered one.
//
// The real clock (a Win::WinSystemClock) is built before main and lives until the
// process exits. A clock built later (a ManualSystemClock in tests or a headless
// run) takes over while it lives; when it is destroyed the clock registered before
// it is back. Once the last system clock is gone GetSystemClock returns null.

#include "QelSDK/src/foundation/TimeSource.h"

namespace Qel {

class SystemClock : public TimeSource {
 public:
  SystemClock();
  ~SystemClock() override;
  SystemClock(const SystemClock&) = delete;
  SystemClock& operator=(const SystemClock&) = delete;

 private:
  SystemClock* previous_ = nullptr;  // registered before this one, still alive
};

// The registered system clock, or null when none lives.
SystemClock* GetSystemClock();

}  // namespace Qel
