#pragma once
// The secondary buffers of sounds, made on the sound device through the reuse
// cache. When the device refuses a buffer, the sound's kind makes room (its
// hardware limit falls to the sounds loaded now) and the buffer is asked for
// once more.

#include <memory>

#include "audio/sounds/BufferCache.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundBufferDesc.h"

namespace Audio {

class SoundBuffers {
 public:
  // What a kind of sound does when the device refuses it a buffer; false when
  // no room could be made.
  using RoomMaker = bool (*)();

  static SoundBuffers& Instance();

  // Room for `entries` entries in each list of the cache.
  void Reserve(size_t entries) { cache_.Reserve(entries); }
  // A buffer for `desc`: with buffer reuse on and a reusable request, a free
  // one of the same description when there is one. False after logging.
  bool Create(const Platform::SoundBufferDesc& desc, std::shared_ptr<Platform::SoundBuffer>& buffer, bool reusable,
              RoomMaker makeRoom);
  // A buffer the sound lets go of goes back to the cache (with buffer reuse on).
  void Return(const std::shared_ptr<Platform::SoundBuffer>& buffer);
  // Releases every buffer the cache holds.
  void Clear() { cache_.Clear(); }

 private:
  SoundBuffers() = default;

  BufferCache cache_;
};

}  // namespace Audio
