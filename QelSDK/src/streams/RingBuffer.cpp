/*
 * Moves bytes into and out of a ring, one contiguous span per call, so data that wraps round the
 * end takes two calls. The Advance methods wrap the indices after each move.
 */
#include "QelSDK/src/streams/RingBuffer.h"

#include <cassert>
#include <cstring>

#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

bool RingBuffer::Allocate(uint32_t capacity) {
  read_ = write_ = 0;
  auto block = std::make_shared<MemoryBlock>();
  if (!block->Allocate(capacity)) return false;
  block_ = std::move(block);
  data_ = static_cast<uint8_t*>(block_->GetData());
  capacity_ = capacity;
  return true;
}

void RingBuffer::Read(void* destination, uint32_t n) {
  assert(n <= ReadableSpan());
  if (n == 0) return;
  std::memcpy(destination, data_ + read_, n);
  AdvanceRead(n);
}

void RingBuffer::Write(const void* source, uint32_t n) {
  // With capacity 8, read index 3 and write index 6 the span is 2; writing 2 bytes wraps the write
  // index to 0, and the span becomes 3.
  assert(n <= WritableSpan());
  if (n == 0) return;
  std::memcpy(data_ + write_, source, n);
  AdvanceWrite(n);
}

uint32_t RingBuffer::Fill(Stream& stream, uint32_t n) {
  uint8_t* target = WritePtr();
  if (!target || n == 0) return 0;
  uint32_t count = n;
  // The result can be ignored because count holds what arrived, and only that much is advanced.
  stream.Read(target, count);
  AdvanceWrite(count);
  return count;
}

}  // namespace Qel
