#pragma once
// The real-time system clock: a monotonic millisecond counter, taken as an int.
// Its one instance is built before main (see SystemClock.cpp).

#include <chrono>

#include "QelSDK/src/foundation/SystemClock.h"

namespace Qel::Win {

class WinSystemClock : public SystemClock {
 public:
  WinSystemClock();

  // Milliseconds since this clock was built; wraps after 2^32 ms like the
  // counter it stands for.
  int GetTime() const override;

 private:
  std::chrono::steady_clock::time_point epoch_;
};

}  // namespace Qel::Win
