/*
 * Counts milliseconds on the steady clock, which changes to the wall clock don't move.
 */
#include "QelSDK/src/foundation/WinSystemClock.h"

#include <cstdint>

namespace Qel::Win {

WinSystemClock::WinSystemClock() : epoch_(std::chrono::steady_clock::now()) {}

int WinSystemClock::GetTime() const {
  const auto elapsed = std::chrono::steady_clock::now() - epoch_;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // Reduced modulo 2^32: 2147483648 ms reads as -2147483648, which TimeDiff still subtracts
  // correctly.
  return static_cast<int>(static_cast<uint32_t>(ms));
}

}  // namespace Qel::Win
