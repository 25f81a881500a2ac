/*
 * Reads, writes and seeks with a cursor over a block that other owners may share. SetBlock and
 * Grow copy the block's size into size_, and the other methods measure against that copy. The
 * cursor never passes size_, which keeps the unsigned size_ - offset_ from wrapping.
 */
#include "QelSDK/src/streams/MemStream.h"

#include <algorithm>
#include <cstring>

#include "QelSDK/src/streams/MemoryBlock.h"

namespace Qel {

uint8_t* MemStream::Begin() const { return block_ ? static_cast<uint8_t*>(block_->GetData()) : nullptr; }

void MemStream::SetBlock(MemoryBlockPtr block) {
  block_ = std::move(block);
  offset_ = 0;
  size_ = block_ ? block_->GetSize() : 0;
  error_ = kStreamOk;
}

bool MemStream::Read(void* buffer, uint32_t& count) {
  const uint32_t remaining = size_ - offset_;
  // With nothing left, error_ is not touched. SquishStream relies on this to tell such a read from
  // one that reports the end of the data.
  if (!buffer || !block_ || remaining == 0) {
    count = 0;
    return false;
  }
  if (count > remaining) {
    std::memcpy(buffer, Begin() + offset_, remaining);
    offset_ = size_;
    count = remaining;
    error_ = kStreamEndOfData;
    return false;
  }
  std::memcpy(buffer, Begin() + offset_, count);
  offset_ += count;
  return true;
}

bool MemStream::Grow(uint32_t missing) {
  // 3000 missing bytes add 6000, and 100 add the minimum of 1024. The spare bytes count towards
  // size_ at once. The sum is made in 64 bits so that a size beyond uint32_t is refused, not
  // wrapped.
  const uint64_t growth = std::max<uint64_t>(2ull * missing, 1024);
  const uint64_t newSize = uint64_t{size_} + growth;
  if (newSize > UINT32_MAX) {
    error_ = kStreamWriteError;
    return false;
  }
  if (!block_) {
    auto block = std::make_shared<MemoryBlock>();
    if (!block->Allocate(static_cast<uint32_t>(newSize))) {
      error_ = kStreamWriteError;
      return false;
    }
    block_ = std::move(block);
    offset_ = 0;
  } else if (!block_->Resize(static_cast<uint32_t>(newSize))) {
    error_ = kStreamWriteError;
    return false;
  }
  size_ = static_cast<uint32_t>(newSize);
  return true;
}

bool MemStream::Write(const void* data, uint32_t count) {
  if (!data) return false;
  const uint32_t remaining = size_ - offset_;
  if (!block_ || remaining == 0) {
    // At the end of the block a 10-byte write asks for 1024 and so gets 2048 more. Grow's result
    // is not needed, since the room measured below shows whether it worked; if not, the part that
    // fits is still written before the error.
    Grow(std::max<uint32_t>(count, 1024));
  } else if (count > remaining) {
    Grow(count - remaining);
  }
  const uint32_t room = size_ - offset_;
  if (count > room) {
    if (room > 0) std::memcpy(Begin() + offset_, data, room);
    offset_ = size_;
    error_ = kStreamWriteError;
    return false;
  }
  if (count > 0) std::memcpy(Begin() + offset_, data, count);
  offset_ += count;
  return true;
}

bool MemStream::Seek(int offset, int origin) {
  if (!block_) {
    error_ = kStreamSeekError;
    return false;
  }
  int64_t target;
  switch (origin) {
    case kSeekBegin:
      target = offset;
      break;
    case kSeekEnd:
      // Offsets from the end must be 0 or negative: -10 in a block of 100 bytes goes to 90.
      if (offset > 0) {
        error_ = kStreamSeekError;
        return false;
      }
      target = int64_t{size_} + offset;
      break;
    case kSeekCurrent:
      target = int64_t{offset_} + offset;
      break;
    default:
      return true;
  }
  // A target equal to size_ is valid: it is the end position, where the next Write grows the
  // block.
  if (target < 0 || target > int64_t{size_}) {
    error_ = kStreamSeekError;
    return false;
  }
  offset_ = static_cast<uint32_t>(target);
  return true;
}

int MemStream::Tell() { return block_ ? static_cast<int>(offset_) : -1; }

int MemStream::GetSize() { return block_ ? static_cast<int>(size_) : -1; }

std::unique_ptr<Stream> MemStream::Clone() {
  // The copy shares the bytes but moves its own cursor. Without a block Tell gives -1 and Seek
  // fails, so the result is null.
  auto copy = std::make_unique<MemStream>(block_);
  if (!copy->Seek(Tell(), kSeekBegin)) return nullptr;
  return copy;
}

}  // namespace Qel
