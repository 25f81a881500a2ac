#pragma once
// Released sound buffers kept for reuse: with buffer reuse on, a one-shot sound
// gets a free buffer of exactly the same description instead of a new one.

#include <memory>
#include <vector>

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundBufferDesc.h"

namespace Audio {

class BufferCache {
 public:
  void Reserve(size_t entries);
  // A free buffer with the same flags, size and format (rewound), moved to the in-use list.
  std::shared_ptr<Platform::SoundBuffer> TakeFree(const Platform::SoundBufferDesc& desc);
  void AddInUse(const std::shared_ptr<Platform::SoundBuffer>& buffer, const Platform::SoundBufferDesc& desc);
  // Moves the buffer's in-use entry to the free list (nothing when it has none).
  void Return(const std::shared_ptr<Platform::SoundBuffer>& buffer);
  // Releases every buffer held.
  void Clear();

  size_t FreeCount() const { return free_.size(); }
  size_t InUseCount() const { return inUse_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Platform::SoundBuffer> buffer;
    Platform::SoundBufferDesc desc;
  };
  std::vector<Entry> free_;
  std::vector<Entry> inUse_;
};

}  // namespace Audio
