#include "QelSDK/src/headless/ExitLeakCheck.h"

#include <atomic>

namespace {

std::atomic<bool> skipLeakCheck{false};

}  // namespace

// Asked by the leak checker before its exit scan: non-zero skips the scan.
extern "C" int __lsan_is_turned_off() { return skipLeakCheck.load() ? 1 : 0; }

namespace QelTest {

void SkipLeakCheckAtExit() { skipLeakCheck.store(true); }

}  // namespace QelTest
