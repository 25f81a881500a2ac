/*
 * Copies a stream from its current position into one new block, as many bytes as GetSize states,
 * growing the block as data arrives. A stated size of 0 gives an allocated block of 0 bytes, not
 * null.
 */
#include "QelSDK/src/streams/LoadWholeStream.h"

#include <algorithm>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/streams/MemoryBlock.h"

namespace Qel {
namespace {

constexpr uint32_t kMinimumGrowth = 64 * 1024;

}  // namespace

MemoryBlockPtr LoadWholeStream(Stream& stream, uint32_t trustedSize, const char* file, int line) {
  const int stated = stream.GetSize();
  if (stated < 0) {
    DebugLog("ERROR: read failure in %s, line %d.\n", file, line);
    return nullptr;
  }
  const auto size = static_cast<uint32_t>(stated);
  auto block = std::make_shared<MemoryBlock>();
  if (!block->Allocate(std::min(size, trustedSize))) {
    DebugLog("ERROR: alloc failure in %s, line %d.\n", file, line);
    return nullptr;
  }
  uint32_t filled = 0;
  while (filled < size) {
    if (filled == block->GetSize()) {
      // With size 300000 and trustedSize 100000 the block grows from 100000 to 200000 to 300000.
      // Doubling in 64 bits cannot wrap, and the cap at size makes the finished block exactly size
      // bytes long.
      const uint64_t doubled = std::max<uint64_t>(uint64_t{filled} * 2, kMinimumGrowth);
      if (!block->Resize(static_cast<uint32_t>(std::min<uint64_t>(size, doubled)))) {
        DebugLog("ERROR: alloc failure in %s, line %d.\n", file, line);
        return nullptr;
      }
    }
    uint32_t count = block->GetSize() - filled;
    const bool ok = stream.Read(static_cast<uint8_t*>(block->GetData()) + filled, count);
    filled += count;
    // A failed read is accepted if it brought the last bytes needed. A count of 0 must end the
    // load, or the loop would never advance.
    if (count == 0 || (!ok && filled < size)) {
      DebugLog("ERROR: read failure in %s, line %d.\n", file, line);
      return nullptr;
    }
  }
  return block;
}

}  // namespace Qel
