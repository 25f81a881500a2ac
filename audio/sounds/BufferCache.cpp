/*
 * Keeps sound buffers in two lists and moves an entry from free to in use when TakeFree finds an
 * exact match, and back again on Return; a buffer first enters through AddInUse.
 */
#include "audio/sounds/BufferCache.h"

#include <algorithm>

namespace Audio {

void BufferCache::Reserve(size_t entries) {
  free_.reserve(entries);
  inUse_.reserve(entries);
}

std::shared_ptr<Platform::SoundBuffer> BufferCache::TakeFree(const Platform::SoundBufferDesc& desc) {
  auto it = std::find_if(free_.begin(), free_.end(), [&](const Entry& e) {
    return e.desc.flags == desc.flags && e.desc.bufferBytes == desc.bufferBytes && e.desc.format == desc.format;
  });
  if (it == free_.end()) return nullptr;
  // Moved out before the erase, which invalidates the iterator.
  Entry entry = std::move(*it);
  free_.erase(it);
  entry.buffer->SetCurrentPosition(0);
  auto buffer = entry.buffer;
  inUse_.push_back(std::move(entry));
  return buffer;
}

void BufferCache::AddInUse(const std::shared_ptr<Platform::SoundBuffer>& buffer,
                           const Platform::SoundBufferDesc& desc) {
  inUse_.push_back({buffer, desc});
}

void BufferCache::Return(const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  auto it = std::find_if(inUse_.begin(), inUse_.end(), [&](const Entry& e) { return e.buffer == buffer; });
  // A buffer that was never added is ignored, so it does not enter the free list.
  if (it == inUse_.end()) return;
  free_.push_back(std::move(*it));
  inUse_.erase(it);
}

void BufferCache::Clear() {
  free_.clear();
  inUse_.clear();
}

}  // namespace Audio
