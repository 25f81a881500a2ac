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

SystemClock::SystemClock() { g_current = this; }

SystemClock::~SystemClock() {
  // A clock that is no longer registered leaves the registered one in place.
  if (g_current == this) g_current = nullptr;
}

SystemClock* GetSystemClock() { return g_current; }

}  // namespace Qel
