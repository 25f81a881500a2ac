#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "QelSDK/src/streams/IMemoryBlock.h"

namespace Qel {

class MemoryBlock : public IMemoryBlock {
 public:
  MemoryBlock() = default;
  ~MemoryBlock() override;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;

  bool Allocate(uint32_t size) override;
  bool Resize(uint32_t size) override;
  void* GetData() override { return data_; }
  const void* GetData() const override { return data_; }
  uint32_t GetSize() const override { return size_; }

  // A new block holding a copy of `bytes`; null when storage cannot be had.
  static std::shared_ptr<MemoryBlock> FromBytes(std::span<const uint8_t> bytes);

 private:
  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
};

// The bytes of a block as a span (empty for a null or empty block).
std::span<const uint8_t> BytesOf(const IMemoryBlock* block);
inline std::span<const uint8_t> BytesOf(const MemoryBlockPtr& block) { return BytesOf(block.get()); }

}  // namespace Qel
