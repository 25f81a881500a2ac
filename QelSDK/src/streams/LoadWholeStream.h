#pragma once
// Reads a whole resource stream into a new memory block, for the Load operation
// of the resource sources.

#include <cstdint>

#include "QelSDK/src/streams/IMemoryBlock.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

// Reads GetSize() bytes of `stream` into a new block. At most `trustedSize` bytes
// are allocated before any data has arrived: a larger stated size (an archive
// member claiming more than its archive could hold) is grown into only as the
// data really comes. Failures are logged as
//   "ERROR: alloc failure in <file>, line <line>."
//   "ERROR: read failure in <file>, line <line>."
// with the caller's source file and line, and give null.
MemoryBlockPtr LoadWholeStream(Stream& stream, uint32_t trustedSize, const char* file, int line);

}  // namespace Qel
