#include "QelSDK/src/foundation/SystemClock.h"

#include "QelSDK/src/foundation/WinSystemClock.h"

namespace Qel {
namespace {

// Constant-initialised, so it is valid before any static object is built.
SystemClock* g_current = nullptr;

// The real clock of the process: built during static initialisation, so it is
// registered before main runs and before any clock accessor is called.
Win::WinSystemClock g_realTimeClock;

}  // namespace

SystemClock::SystemClock() : previous_(g_current) { g_current = this; }

SystemClock::~SystemClock() {
  if (g_current == this) {
    g_current = previous_;
    return;
  }
  // Destroyed while a later clock is registered: unlink it from the chain.
  for (SystemClock* clock = g_current; clock; clock = clock->previous_) {
    if (clock->previous_ == this) {
      clock->previous_ = previous_;
      return;
    }
  }
}

SystemClock* GetSystemClock() { return g_current; }

}  // namespace Qel
