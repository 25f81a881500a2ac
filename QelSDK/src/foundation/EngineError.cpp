/*
 * Keeps one process-wide code in an atomic; relaxed order suffices because no other data is
 * published with it.
 */
#include "QelSDK/src/foundation/EngineError.h"

#include <atomic>

namespace Qel {
namespace {

std::atomic<int> gEngineError{0};

}  // namespace

void SetEngineError(int code) { gEngineError.store(code, std::memory_order_relaxed); }
int GetEngineError() { return gEngineError.load(std::memory_order_relaxed); }
void ClearEngineError() { SetEngineError(0); }

}  // namespace Qel
