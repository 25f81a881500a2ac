#pragma once

#include <cstdint>
#include <memory>

namespace Qel {

// A heap byte block.
class IMemoryBlock {
 public:
  virtual ~IMemoryBlock() = default;
  // False when storage is already present or cannot be had.
  virtual bool Allocate(uint32_t size) = 0;
  // Keeps min(old, new) bytes; false (block unchanged) when storage cannot be had.
  virtual bool Resize(uint32_t size) = 0;
  // Null when empty.
  virtual void* GetData() = 0;
  virtual const void* GetData() const = 0;
  virtual uint32_t GetSize() const = 0;
};

using MemoryBlockPtr = std::shared_ptr<IMemoryBlock>;

}  // namespace Qel
