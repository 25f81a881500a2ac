#pragma once
// A byte ring that buffers compressed input and inflated output of archive members.
// Callers never move more than the contiguous span the ring reports.

#include <cstdint>
#include <memory>

namespace Qel {

class MemoryBlock;
class Stream;

class RingBuffer {
 public:
  bool Allocate(uint32_t capacity);
  bool HasStorage() const { return block_ != nullptr; }
  void Reset() { read_ = write_ = 0; }

  uint32_t Capacity() const { return capacity_; }
  uint32_t ReadIndex() const { return read_; }
  uint32_t WriteIndex() const { return write_; }
  uint32_t ReadableSpan() const { return write_ < read_ ? capacity_ - read_ : write_ - read_; }
  uint32_t WritableSpan() const { return write_ >= read_ ? capacity_ - write_ : read_ - write_; }
  uint8_t* ReadPtr() const { return ReadableSpan() ? data_ + read_ : nullptr; }
  uint8_t* WritePtr() const { return WritableSpan() ? data_ + write_ : nullptr; }

  void Read(void* destination, uint32_t n);
  void Write(const void* source, uint32_t n);
  // Reads up to n bytes from the stream into the writable span; returns the count delivered.
  uint32_t Fill(Stream& stream, uint32_t n);

  // The order of the steps tells "empty" from "full": a ring filled to its end
  // with nothing read stays full until something is read; a ring read to its
  // end with the write index at 0 stays empty until the next write.
  void AdvanceRead(uint32_t n) {
    read_ += n;
    if (write_ == capacity_) write_ = 0;
    if (read_ == capacity_ && write_ > 0) read_ = 0;
  }
  void AdvanceWrite(uint32_t n) {
    write_ += n;
    if (read_ == capacity_) read_ = 0;
    if (write_ == capacity_ && read_ > 0) write_ = 0;
  }

 private:
  std::shared_ptr<MemoryBlock> block_;
  uint8_t* data_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t read_ = 0;
  uint32_t write_ = 0;
};

}  // namespace Qel
