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
  uint32_t ReadableSpan() const;
  uint32_t WritableSpan() const;
  uint8_t* ReadPtr() const;
  uint8_t* WritePtr() const;

  void Read(void* destination, uint32_t n);
  void Write(const void* source, uint32_t n);
  // Reads up to n bytes from the stream into the writable span; returns the count delivered.
  uint32_t Fill(Stream& stream, uint32_t n);

  void AdvanceRead(uint32_t n);
  void AdvanceWrite(uint32_t n);

 private:
  std::shared_ptr<MemoryBlock> block_;
  uint8_t* data_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t read_ = 0;
  uint32_t write_ = 0;
};

}  // namespace Qel
