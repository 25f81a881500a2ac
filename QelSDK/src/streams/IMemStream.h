/*
 * Lets callers fetch or replace the memory block that a stream works on.
 */
#pragma once

#include "QelSDK/src/streams/IMemoryBlock.h"

namespace Qel {

class IMemStream {
 public:
  virtual ~IMemStream() = default;
  virtual MemoryBlockPtr GetBlock() const = 0;
  virtual void SetBlock(MemoryBlockPtr block) = 0;
};

}  // namespace Qel
