#pragma once
// A stream over a shared memory block; writing grows the block.

#include "QelSDK/src/streams/IMemStream.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class MemStream : public Stream, public IMemStream {
 public:
  MemStream() = default;
  explicit MemStream(MemoryBlockPtr block) { SetBlock(std::move(block)); }

  bool Read(void* buffer, uint32_t& count) override;
  bool Write(const void* data, uint32_t count) override;
  bool Seek(int offset, int origin) override;
  int Tell() override;
  int GetSize() override;
  std::unique_ptr<Stream> Clone() override;

  MemoryBlockPtr GetBlock() const override { return block_; }
  void SetBlock(MemoryBlockPtr block) override;

 private:
  bool Grow(uint32_t missing);
  uint8_t* Begin() const;

  MemoryBlockPtr block_;
  uint32_t offset_ = 0;  // the cursor, as an offset from the block's start
  uint32_t size_ = 0;
};

}  // namespace Qel
