/*
 * Owns a byte array through a raw pointer, with failed allocations reported as false instead of
 * thrown. A non-null data_ means "allocated", even when size_ is 0, and Resize falls back on
 * Allocate when there is no storage yet.
 */
#include "QelSDK/src/streams/MemoryBlock.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Qel {

MemoryBlock::~MemoryBlock() { delete[] data_; }

bool MemoryBlock::Allocate(uint32_t size) {
  // Replacing existing storage here would leak it; Resize is the way to change the size.
  if (data_) return false;
  // A block of 0 bytes still gets storage, so that "allocated" and "empty" differ.
  uint8_t* storage = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
  if (!storage) return false;
  data_ = storage;
  size_ = size;
  return true;
}

bool MemoryBlock::Resize(uint32_t size) {
  if (!data_) return Allocate(size);
  // The old array is released only after the new one is filled, so a failure loses nothing.
  // Success invalidates pointers taken from GetData earlier, and bytes added by growth are
  // uninitialised.
  uint8_t* storage = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
  if (!storage) return false;
  std::memcpy(storage, data_, std::min(size_, size));
  delete[] data_;
  data_ = storage;
  size_ = size;
  return true;
}

std::shared_ptr<MemoryBlock> MemoryBlock::FromBytes(std::span<const uint8_t> bytes) {
  auto block = std::make_shared<MemoryBlock>();
  if (!block->Allocate(static_cast<uint32_t>(bytes.size()))) return nullptr;
  if (!bytes.empty()) std::memcpy(block->GetData(), bytes.data(), bytes.size());
  return block;
}

std::span<const uint8_t> BytesOf(const IMemoryBlock* block) {
  if (!block || !block->GetData()) return {};
  return {static_cast<const uint8_t*>(block->GetData()), block->GetSize()};
}

}  // namespace Qel
